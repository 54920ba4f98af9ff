#pragma once
// The audio backend of a run without a sound device: it accepts every effect
// and track whose file exists and plays nothing, so ids, the audio log and
// the game behave as with sound.
#include "eng/Audio.h"

namespace eng {

class HeadlessAudio : public AudioBackend {
public:
    bool playEffect(const std::string& path, bool loop, unsigned id) override;
    void stopEffect(unsigned) override {}
    void stopAllEffects() override {}
    void playMusic(const std::string&, bool) override {}
    void pauseMusic() override {}
    void resumeMusic() override {}
};

}  // namespace eng
