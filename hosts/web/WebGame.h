#pragma once
// The game in a browser page: pictures, sounds and the font in the site's
// preloaded files, the store in the browser's storage, host messages to the
// page, on a 1024 x 768 surface.
#include "GameHost.h"
#include "eng/Director.h"

namespace eng::sdl {
class DeferredMixerAudio;
}

class WebGame : public GameHost {
public:
    WebGame() : GameHost({1024, 768}) {}
    ~WebGame() { stop(); }

    // The page's set-up, then the launch.
    void start();
    // Opens the sound device (the first call; later ones do nothing).
    void openSoundDevice();
    bool ended() const { return eng::Director::instance().hasEnded(); }

private:
    eng::sdl::DeferredMixerAudio* sound_ = nullptr;  // owned by the audio engine
};
