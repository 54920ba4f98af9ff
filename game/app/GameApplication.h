#pragma once
// The game's application object: the engine creates one when the drawing
// surface first comes up and tells it about launching and the background.
#include "eng/Application.h"

class GameApplication : public eng::Application {
public:
    GameApplication() = default;
    ~GameApplication() override = default;

    // Loads the record and the settings, stores them, sets up the director,
    // asks the host for the advertising mode and shows the main menu.
    bool applicationDidFinishLaunching() override;
    // Stops the frame loop and pauses the music.
    void applicationDidEnterBackground() override;
    // Restarts the frame loop; the music comes back only when it is switched on.
    void applicationWillEnterForeground() override;
};
