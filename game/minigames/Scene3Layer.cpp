#include "minigames/Scene3Layer.h"

namespace {

constexpr StageTraits kTraits{
    .number = 3,
    .instructionImage = "sc3_KillInsectText.png",
    .shrinkUnmapped = true,
};

}  // namespace

Scene3Layer::Scene3Layer() : StageLayer(kTraits) {}
