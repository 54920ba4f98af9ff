#include "minigames/Scene2Layer.h"

namespace {

constexpr StageTraits kTraits{
    .number = 2,
    .instructionImage = "sc2_unrollText.png",
    .barAndFrameSwapped = true,
};

}  // namespace

Scene2Layer::Scene2Layer() : StageLayer(kTraits) {}
