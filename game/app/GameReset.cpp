#include "app/GameReset.h"

#include "bridge/HostBridge.h"
#include "gate/GrownUpsGate.h"
#include "hand/Demonstration.h"
#include "round/Round.h"
#include "state/GameConf.h"
#include "state/GamePrefs.h"
#include "words/Words.h"

void resetGame() {
    HostBridge::setReceiver(nullptr);
    GrownUpsGate::reset();
    setHandStartListener(nullptr);
    GamePrefs::reloadAtNextUse();
    GameConf::reloadAtNextUse();
    Round::reset();
    words::setLanguage("en");  // the next session chooses its own
}
