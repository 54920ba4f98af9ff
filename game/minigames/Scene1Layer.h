#pragma once
// Stage 1: dirty hands under a running tap. Rubbing the hands about under the
// water washes the dirt off tick by tick; 11 ticks of rubbing win, 21 after a win.
#include "stages/StageLayer.h"

class Scene1Layer : public StageLayer {
public:
    LOORUSH_STAGE_FACTORY(Scene1Layer)

private:
    Scene1Layer();
};
