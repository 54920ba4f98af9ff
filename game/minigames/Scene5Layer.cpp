#include "minigames/Scene5Layer.h"

namespace {

constexpr StageTraits kTraits{
    .number = 5,
    .instructionImage = "sc5_smashText.png",
    .timeOutClearsLastStageWon = true,
    .timeOutResultZ = 2000,
    .endSceneResultZ = 2000,
};

}  // namespace

Scene5Layer::Scene5Layer() : StageLayer(kTraits) {}
