/*
 * Keeps the first stop signal in one flag that the handler sets and the run polls through
 * received(), 0 meaning none.
 */
#include "StopSignals.h"

#include <signal.h>

#include <string>

namespace stopSignals {

namespace {
volatile sig_atomic_t gReceived = 0;

void note(int signal) {
    // Later signals leave the first in place, so Ctrl-C followed by SIGTERM still reports SIGINT.
    if (gReceived == 0) gReceived = signal;
}
}  // namespace

void install() {
    // Cleared before the handlers go in, so a signal arriving during installation is kept.
    gReceived = 0;
    struct sigaction action {};
    action.sa_handler = note;
    action.sa_flags = SA_RESTART;
    sigemptyset(&action.sa_mask);
    for (int signal : {SIGINT, SIGTERM, SIGHUP}) sigaction(signal, &action, nullptr);
}

int received() { return gReceived; }

std::string name(int signal) {
    switch (signal) {
        case SIGINT: return "SIGINT";
        case SIGTERM: return "SIGTERM";
        case SIGHUP: return "SIGHUP";
        default: return std::string("signal ") + std::to_string(signal);
    }
}

}  // namespace stopSignals
