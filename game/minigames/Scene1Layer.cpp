#include "minigames/Scene1Layer.h"

namespace {

constexpr StageTraits kTraits{
    .number = 1,
    .instructionImage = "sc1_washText.png",
};

}  // namespace

Scene1Layer::Scene1Layer() : StageLayer(kTraits) {}
