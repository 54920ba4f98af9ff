#pragma once
// The audio backend that really plays: SDL2_mixer on the default sound device.
// Effects are summed on a bus of our own (MixBus) with a limiter, so nothing
// clips; a sound started again while it still sounds goes on under the new id
// (one copy of a sound is heard at a time), and a stopped or displaced effect
// fades out over a few milliseconds instead of clicking.
#include <memory>
#include <string>

#include "eng/Audio.h"

namespace eng::sdl {

class MixerAudio : public AudioBackend {
public:
    static constexpr int kDefaultChannels = 32;

    // Opens the sound device (44.1 kHz stereo) with `channels` voices for
    // effects; null when there is no device, or when one is open already.
    static std::unique_ptr<MixerAudio> open(int channels = kDefaultChannels);
    ~MixerAudio() override;
    MixerAudio(const MixerAudio&) = delete;
    MixerAudio& operator=(const MixerAudio&) = delete;

    bool playEffect(const std::string& path, bool loop, unsigned id) override;
    void stopEffect(unsigned id) override;
    void stopAllEffects() override;
    void playMusic(const std::string& path, bool loop) override;
    void pauseMusic() override;
    void resumeMusic() override;
    void setVolumes(float music, float effects) override;

    // The voice an effect id plays on; -1 once it has finished, was stopped or
    // gave way to a later effect (a fading effect has no id any more).
    int channelOf(unsigned id) const;
    bool isPlaying(unsigned id) const { return channelOf(id) >= 0; }
    bool isMusicPlaying() const;
    bool isMusicPaused() const;

private:
    struct Impl;
    explicit MixerAudio(std::unique_ptr<Impl> impl);
    std::unique_ptr<Impl> impl_;
};

}  // namespace eng::sdl
