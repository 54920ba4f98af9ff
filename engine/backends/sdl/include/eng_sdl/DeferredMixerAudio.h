#pragma once
// The mixer's sound device opened on a thread of its own, so that opening it
// (probing the sound system and, on a machine without a sound card, SDL's
// wait for its device watcher to stop) never holds up the window's first
// frame. Until the device is open, effects play silently as when muted and
// the music asked for is kept; it starts when the device opens, paused if it
// was paused meanwhile. When no device opens, the game plays on silently.
#include <atomic>
#include <memory>
#include <mutex>
#include <optional>
#include <string>

#include "eng/Audio.h"
#include "eng_sdl/MixerAudio.h"

struct SDL_Thread;

namespace eng::sdl {

class DeferredMixerAudio final : public AudioBackend {
public:
    explicit DeferredMixerAudio(int channels = MixerAudio::kDefaultChannels) : channels_(channels) {}
    // Waits for an opening under way to end.
    ~DeferredMixerAudio() override;
    DeferredMixerAudio(const DeferredMixerAudio&) = delete;
    DeferredMixerAudio& operator=(const DeferredMixerAudio&) = delete;

    // Starts opening the device (once; later calls do nothing).
    void startOpening();
    // Waits until the opening has ended; false when no device opened (or the
    // opening was never started).
    bool waitUntilOpened();
    // The opening was started and has not ended yet (a slow or hung sound
    // system): the program may then end without waiting for it.
    bool stillOpening() const { return started_ && !openingEnded_; }

    bool playEffect(const std::string& path, bool loop, unsigned id) override;
    void stopEffect(unsigned id) override;
    void stopAllEffects() override;
    void playMusic(const std::string& path, bool loop) override;
    void pauseMusic() override;
    void resumeMusic() override;
    void setVolumes(float music, float effects) override;

private:
    static int open(void* self);
    void join();

    struct Music {
        std::string path;
        bool loop = true, paused = false;
    };
    const int channels_;
    bool started_ = false;  // the main thread's alone
    std::mutex mutex_;      // guards what follows; SDL_mixer is only called under it
    std::unique_ptr<MixerAudio> device_;
    std::optional<Music> music_;                 // asked for before the device opened
    float musicVolume_ = 1, effectsVolume_ = 1;  // the same
    SDL_Thread* opener_ = nullptr;               // an SDL thread: SDL frees what it keeps for the thread when it ends
    std::atomic<bool> openingEnded_ = false;
};

}  // namespace eng::sdl
