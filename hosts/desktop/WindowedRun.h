#pragma once
// The game in a desktop window, at real speed.
#include <memory>

#include "Options.h"
#include "ScriptPlayer.h"
#include "Session.h"
#include "eng_sdl/Window.h"

// Opens the window and plays the started session in it: fixed 1/60 s steps
// paced to the clock (skipping ahead after a stall), one frame drawn after the
// steps that were due, the sound device opened once the first frame is
// shown, the mouse and touches as
// the game's touch, minimising as going to the background (where it sleeps
// until the window comes back). With a script, the script drives each step
// instead and the run ends with it. Returns 0 when the window is closed (a
// close request), the game ends or a stop signal came (the caller tells them
// apart by stopSignals::received()), 1 when no window can be opened. The
// window is left open in `window`: closing it waits for a sound device still
// being opened, so the caller chooses when.
int runWindowed(Session& session, const Options& options, ScriptPlayer* script,
                std::unique_ptr<eng::sdl::Window>& window);
