#pragma once
// The stages by the number the result layer draws for the next one.
#include "eng/Engine.h"

constexpr int kStageCount = 8;

// The stage's scene for a number 1..kStageCount; null for any other number.
eng::RefPtr<eng::Scene> stageSceneForNumber(int n);
// The stage every game starts with: hand washing.
eng::RefPtr<eng::Scene> firstStageScene();
