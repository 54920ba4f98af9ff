#pragma once
#include "stages/StageLayer.h"

class Scene3Layer : public StageLayer {
public:
    LOORUSH_STAGE_FACTORY(Scene3Layer)

private:
    Scene3Layer();
};
