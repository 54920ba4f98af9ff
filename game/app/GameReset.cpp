#include "app/GameReset.h"

#include "bridge/HostBridge.h"
#include "corner/CornerLayer.h"
#include "corner/CornerSettings.h"
#include "corner/PlayRecord.h"
#include "gate/GrownUpsGate.h"
#include "gate/LinkInFront.h"
#include "hand/Demonstration.h"
#include "pace/Pace.h"
#include "round/Round.h"
#include "state/GameConf.h"
#include "state/GamePrefs.h"
#include "words/Words.h"

namespace {

// Every piece of the game's process-wide state and how it goes back to that of
// a new process. Kept for the whole process on purpose, and so reset only
// here, never at a game's end: the record's resultCount (the second lost
// result of a process shows an advert) and the gate's count of showings.
struct ProcessState {
    const char* what;
    void (*reset)();
};

const ProcessState kProcessState[] = {
    {"the host message receiver", [] { HostBridge::setReceiver(nullptr); }},
    {"the grown-ups' gate", [] { GrownUpsGate::reset(); }},
    {"the link in front of the game", [] { linkInFront::reset(); }},
    {"the hand's start listener", [] { setHandStartListener(nullptr); }},
    {"the game-state record, resultCount included", [] { GamePrefs::reloadAtNextUse(); }},
    {"the settings", [] { GameConf::reloadAtNextUse(); }},
    {"the round's generator", [] { Round::reset(); }},
    {"the pace", [] { setPace(Pace::Normal); }},
    {"the language (the next session chooses its own)", [] { words::setLanguage("en"); }},
    {"the grown-ups' corner's settings", [] { CornerSettings::reloadAtNextUse(); }},
    {"the play record", [] { PlayRecord::reloadAtNextUse(); }},
    {"the grown-ups' corner's host choices",
     [] {
         CornerLayer::offerQuitAndKeepOpen(true);
         CornerLayer::whenFirstOpened(nullptr);
         CornerLayer::whenLanguageChosen(nullptr);
     }},
};

}  // namespace

void resetGame() {
    for (const ProcessState& state : kProcessState) state.reset();
}
