#include "minigames/Scene8Layer.h"

namespace {

constexpr StageTraits kTraits{
    .number = 8,
    .instructionImage = "sc8_sortText.png",
    .timeOutClearsLastStageWon = true,
};

}  // namespace

Scene8Layer::Scene8Layer() : StageLayer(kTraits) {}
