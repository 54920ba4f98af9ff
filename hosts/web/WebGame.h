#pragma once
// The game in a browser page: the engine set up for the page (pictures,
// sounds and the font in the site's preloaded files, the store in the
// browser's storage, host messages to the page), the launch and the end.
#include "eng/Director.h"

namespace eng::sdl {
class DeferredMixerAudio;
}

class WebGame {
public:
    WebGame() = default;
    ~WebGame();
    WebGame(const WebGame&) = delete;
    WebGame& operator=(const WebGame&) = delete;

    // Engine set-up, then the launch on a 1024 x 768 surface.
    void start();
    // Opens the sound device (the first call; later ones do nothing).
    void openSoundDevice();
    // The page is hidden or shows the turn picture / is played again. A
    // repeated call without its counterpart changes nothing.
    void background();
    void foreground();
    // The drawing context was made again: the engine's own state is restored.
    void surfaceRecreated();
    // Another tab kept the store until now: it is read again, with the
    // settings and the game's stored record; the running game goes on.
    void reloadStore();
    // The game asked to end (Exit, yes): the scene and every listener are
    // taken down and the sound stops.
    void stop();

    eng::Size surfaceSize() const { return {1024, 768}; }
    bool ended() const { return eng::Director::instance().hasEnded(); }

private:
    eng::sdl::DeferredMixerAudio* sound_ = nullptr;  // owned by the audio engine
    bool started_ = false;
    bool inBackground_ = false;
};
