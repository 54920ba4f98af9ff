#pragma once
#include "stages/StageLayer.h"

class Scene2Layer : public StageLayer {
public:
    LOORUSH_STAGE_FACTORY(Scene2Layer)

private:
    Scene2Layer();
};
