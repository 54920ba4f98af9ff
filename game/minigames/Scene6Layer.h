#pragma once
#include "stages/StageLayer.h"

class Scene6Layer : public StageLayer {
public:
    LOORUSH_STAGE_FACTORY(Scene6Layer)

private:
    Scene6Layer();
};
