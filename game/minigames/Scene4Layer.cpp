#include "minigames/Scene4Layer.h"

namespace {

constexpr StageTraits kTraits{
    .number = 4,
    .instructionImage = "sc4_openEmptyDoorText.png",
    .backgroundZ = 0,
    .frameZ = 1900,
    .barZ = 1901,
    .timeOutClearsLastStageWon = true,
    .timeOutResultZ = 2000,
    .endSceneResultZ = 2000,
};

}  // namespace

Scene4Layer::Scene4Layer() : StageLayer(kTraits) {}
