#pragma once
// The effects' voices summed in floating point beside SDL_mixer, whose own sum
// of 16-bit samples clips: each voice's samples are taken here (and silenced
// in SDL_mixer's mix), faded out over a few milliseconds when the voice is
// stopped, added to the music and passed through a limiter, so no combination
// of sounds reaches full scale and no stop clicks.
#include <atomic>
#include <cstdint>
#include <memory>
#include <vector>

#include "eng_sdl/Limiter.h"

namespace eng::sdl {

class MixBus {
public:
    static constexpr double kFadeSeconds = 0.005;
    static constexpr float kCeiling = 0.89f;  // -1 dBFS

    MixBus(int voices, int channels, int rate);

    // Main thread. `start` before a voice begins a new sound (SDL_mixer does not
    // play it yet); `fadeOut` while it plays: it fades to silence and stays silent.
    void start(int voice);
    void fadeOut(int voice);
    // Main thread, around a change that makes the output jump (music replaced,
    // paused or resumed, a voice cut short): the jump is eased over kFadeSeconds.
    template <class Change>
    void abruptly(Change change) {
        jumps_.fetch_add(1);
        change();
        jumps_.fetch_add(1);
    }

    // Any thread: the gains of the music and of the effects' sum, 0 to 1.
    void setGains(float music, float effects) {
        abruptly([&] {
            musicGain_.store(music);
            effectsGain_.store(effects);
        });
    }

    // Audio thread: a voice's next `count` samples (called in order within one
    // output block), then the block itself, holding the music, is finished.
    void take(int voice, std::int16_t* samples, int count);
    void finish(std::int16_t* stream, int count);

private:
    struct Voice {
        std::atomic<bool> fading{false};
        std::atomic<float> gain{1};
        int offset = 0;  // samples taken in this block
    };
    void easeJump(std::vector<float>& mix);

    int channels_;
    int fadeFrames_;
    std::unique_ptr<Voice[]> voices_;
    int voiceCount_;
    std::vector<float> sum_;   // this block's voices
    std::vector<float> mix_;   // this block's output before limiting
    std::vector<float> last_;  // the last output frame before limiting
    std::atomic<float> musicGain_{1}, effectsGain_{1};
    std::atomic<unsigned> jumps_{0};
    unsigned jumpsSeen_ = 0;
    Limiter limiter_;
};

}  // namespace eng::sdl
