#pragma once
// ALSA prints its own errors to standard error, several lines each time SDL
// probes a machine without a sound card. These send them to the engine's log
// as information instead, where --verbose or --log shows them.

namespace eng::sdl {

// Installs the handler once per process; later calls do nothing.
void routeAlsaMessagesToLog();

}  // namespace eng::sdl
