#pragma once
// The home screen: logo, lights, fan, fountain, play / feedback / more games /
// exit, and the sound and music switches; and, in a menu of its own in the
// bottom right corner, the small gear to the grown-ups' corner.
#include "eng/Engine.h"
#include "layout/Building.h"

class MainMenuScene : public eng::Layer {
public:
    LOORUSH_LAYER_CREATE_AND_SCENE(MainMenuScene)
    ~MainMenuScene() override;
    bool init() override;
    void onEnterTransitionDidFinish() override;

    void createMenu();
    void createSoundsMenu();
    void animateParticles();
    void buttonClick(eng::Node* sender);
    // The gear: the grown-ups' gate, and behind it the grown-ups' corner.
    void gearClick(eng::Node* sender);

    static constexpr int kGearTag = 9;
    // What the gear's gate guards (its name in the log).
    static constexpr const char* kGearGuards = "grown-ups' corner";

private:
    MainMenuScene() = default;
    void createGearMenu();

    eng::RefPtr<eng::Menu> menu_;
    eng::RefPtr<eng::MenuItem> feedbackItem_, moreGamesItem_, exitItem_, soundItem_, musicItem_;
};
