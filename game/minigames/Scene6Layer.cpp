#include "minigames/Scene6Layer.h"

namespace {

constexpr StageTraits kTraits{
    .number = 6,
    .instructionImage = "sc6_dryText.png",
};

}  // namespace

Scene6Layer::Scene6Layer() : StageLayer(kTraits) {}
