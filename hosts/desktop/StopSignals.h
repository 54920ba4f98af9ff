#pragma once
// SIGINT, SIGTERM and SIGHUP ask the run to stop: the handler only notes
// which one came, and the run's loop ends the game cleanly (saved, logs
// closed whole) with exit status 128 + the signal's number. A close request
// from the window is no signal: it arrives as the window's own event.
#include <string>

namespace stopSignals {

// Installs the handlers (the interrupted calls are restarted).
void install();
// The first stop signal received since install(), or 0.
int received();
// "SIGTERM" and the like, for the log's "stopped by" line.
std::string name(int signal);

}  // namespace stopSignals
