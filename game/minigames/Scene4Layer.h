#pragma once
#include "stages/StageLayer.h"

class Scene4Layer : public StageLayer {
public:
    LOORUSH_STAGE_FACTORY(Scene4Layer)

private:
    Scene4Layer();
};
