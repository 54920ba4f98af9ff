#pragma once
// A stage sound that starts again every few seconds while it runs: play()
// plays it now and again every `every` seconds (an earlier instance is left
// to finish); stop() stops the last instance and ends the restarts. It lives
// as an invisible child of its stage, so it ends with the stage's scene.
#include "eng/Engine.h"

class LoopingSound : public eng::Node {
public:
    // Adds a new looping sound to `owner`.
    static eng::RefPtr<LoopingSound> addTo(eng::Node* owner, const char* soundName, float every);

    void play(float dt = 0);
    void stop();

private:
    LoopingSound(const char* soundName, float every) : soundName_(soundName), every_(every) {}

    const char* soundName_;
    float every_;
    unsigned soundId_ = 0;
};
