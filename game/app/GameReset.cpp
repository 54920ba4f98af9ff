#include "app/GameReset.h"

#include "bridge/HostBridge.h"
#include "gate/GrownUpsGate.h"
#include "state/GameConf.h"
#include "state/GamePrefs.h"

void resetGame() {
    HostBridge::setReceiver(nullptr);
    GrownUpsGate::reset();
    GamePrefs::reloadAtNextUse();
    GameConf::reloadAtNextUse();
}
