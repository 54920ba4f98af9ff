/*
 * Merges the key tables that four classes declare for themselves, so a key added to one of those
 * tables is included here without a change.
 */
#include "app/StoredKeys.h"

#include "corner/CornerSettings.h"
#include "corner/PlayRecord.h"
#include "state/GameConf.h"
#include "state/GamePrefs.h"

eng::UserDefault::KnownKeys everyStoredKey() {
    eng::UserDefault::KnownKeys keys;
    for (const auto* part :
         {&GamePrefs::storedKeys(), &GameConf::storedKeys(), &CornerSettings::storedKeys(), &PlayRecord::storedKeys()})
        keys.insert(part->begin(), part->end());
    return keys;
}
