/*
 * Answers questions about the running game from its process-wide objects at the moment of the
 * call, and keeps nothing itself.
 */
#include "GameProbe.h"

#include <algorithm>

#include "eng/Director.h"
#include "gate/GrownUpsGate.h"
#include "menus/MainMenuScene.h"
#include "minigames/StageTable.h"
#include "stages/StageLayer.h"
#include "state/GamePrefs.h"

namespace gameprobe {

// round() copies the game's array into one sized by this count; with unequal counts the copy would
// overrun or leave entries unfilled.
static_assert(kStageCount == ::kStageCount);

Round round() {
    const GamePrefs* prefs = GamePrefs::instace();
    Round r{prefs->lives, prefs->score, prefs->highScore, {}};
    std::copy(std::begin(prefs->wonLastTime), std::end(prefs->wonLastTime), r.wonLastTime.begin());
    return r;
}

eng::RefPtr<eng::Scene> stageScene(int number) { return stageSceneForNumber(number); }

bool successBurstShows() {
    eng::Scene* scene = eng::Director::instance().getRunningScene();
    if (!scene) return false;
    for (const auto& child : scene->getChildren()) {
        // The burst is looked up by tag, and just on children that are stage layers, so the same
        // tag elsewhere does not count.
        if (dynamic_cast<StageLayer*>(child.get()) && child->getChildByTag(StageLayer::kBurstFirstTag)) return true;
    }
    return false;
}

bool gearGateShows() {
    const GrownUpsGate* gate = GrownUpsGate::shown();
    // Links out of the game use the same gate, so its being shown is not enough: what it guards
    // must be the gear.
    return gate && gate->link() == MainMenuScene::kGearGuards;
}

}  // namespace gameprobe
