#pragma once
#include "stages/StageLayer.h"

class Scene7Layer : public StageLayer {
public:
    LOORUSH_STAGE_FACTORY(Scene7Layer)

private:
    Scene7Layer();
};
