/*
 * Remembers when a link was last let out and whether this code paused the music, so focusGained()
 * undoes no pause but its own.
 */
#include "gate/LinkInFront.h"

#include <limits>

#include "eng/Engine.h"
#include "state/GameConf.h"

namespace {

struct State {
    double openedAt = -std::numeric_limits<double>::infinity();  // game time
    bool pausedMusic = false;
};

State& state() {
    static State s;
    return s;
}

double now() { return eng::Director::instance().gameTime(); }

}  // namespace

namespace linkInFront {

void opened() { state().openedAt = now(); }

void focusLost() {
    // Without a link openedAt is minus infinity, so the difference is infinite and this returns;
    // at exactly 30 seconds the music still pauses.
    if (now() - state().openedAt > kSecondsToOpen) return;
    state().openedAt = -std::numeric_limits<double>::infinity();
    state().pausedMusic = true;
    eng::AudioEngine::instance().pauseBackgroundMusic();
}

void focusGained() {
    if (!state().pausedMusic) return;
    state().pausedMusic = false;
    if (GameConf::sharedConfigurations()->isMusicOn()) eng::AudioEngine::instance().resumeBackgroundMusic();
}

void reset() { state() = State{}; }

}  // namespace linkInFront
