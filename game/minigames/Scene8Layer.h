#pragma once
#include "stages/StageLayer.h"

class Scene8Layer : public StageLayer {
public:
    LOORUSH_STAGE_FACTORY(Scene8Layer)

private:
    Scene8Layer();
};
