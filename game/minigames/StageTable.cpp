/*
 * Turns a drawn stage number into the scene of its layer, and names the scene that opens a game.
 */
#include "minigames/StageTable.h"

#include "minigames/Scene1Layer.h"
#include "minigames/Scene2Layer.h"
#include "minigames/Scene3Layer.h"
#include "minigames/Scene4Layer.h"
#include "minigames/Scene5Layer.h"
#include "minigames/Scene6Layer.h"
#include "minigames/Scene7Layer.h"
#include "minigames/Scene8Layer.h"

eng::RefPtr<eng::Scene> stageSceneForNumber(int n) {
    switch (n) {
        case 1: return Scene1Layer::scene();
        case 2: return Scene2Layer::scene();
        // From here the numbers part from the class names: 3 to 7 give Scene4Layer to Scene8Layer,
        // and 8 gives Scene3Layer.
        case 3: return Scene4Layer::scene();
        case 4: return Scene5Layer::scene();
        case 5: return Scene6Layer::scene();
        case 6: return Scene7Layer::scene();
        case 7: return Scene8Layer::scene();
        case 8: return Scene3Layer::scene();
        default: return nullptr;
    }
}

eng::RefPtr<eng::Scene> firstStageScene() { return Scene1Layer::scene(); }
