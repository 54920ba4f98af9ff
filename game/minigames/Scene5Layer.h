#pragma once
#include "stages/StageLayer.h"

class Scene5Layer : public StageLayer {
public:
    LOORUSH_STAGE_FACTORY(Scene5Layer)

private:
    Scene5Layer();
};
