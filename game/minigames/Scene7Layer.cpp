#include "minigames/Scene7Layer.h"

namespace {

constexpr StageTraits kTraits{
    .number = 7,
    .instructionImage = "hintHandImage.png",
    .instructionPosition = {400, 384},
    .instructionRotation = -120,
    .timeOutClearsLastStageWon = true,
};

}  // namespace

Scene7Layer::Scene7Layer() : StageLayer(kTraits) {}
