#pragma once
// The overlay that ends every stage: success, failure or game over, and the
// choice of the next stage.
#include "eng/Engine.h"
#include "layout/Building.h"

class ResultLayer : public eng::Layer {
public:
    LOORUSH_LAYER_CREATE(ResultLayer)
    static constexpr float kShowLivesDelay = 0.6f;  // seconds from createUI to showLives
    static constexpr float kNextStageDelay = 2.5f;  // seconds from a success to the next stage

    void createUI();
    void success();
    void failed();
    void gameOver();
    void showLives(float dt = 0);
    void showPreviousLives();
    void createMenu();
    void buttonClick(eng::Node* sender);
    void startNewScene(float dt = 0);

private:
    ResultLayer() = default;
    void showTissues(int shown);
    void celebrateNewBest();
    eng::RefPtr<eng::Sprite> background_, highScoreCaption_, gameOverPicture_, failedPicture_, wellDonePicture_,
        toilet_;
    eng::RefPtr<eng::Sprite> lifeTissues_[5], lifeSlots_[5];
    eng::RefPtr<eng::LabelTTF> scoreLabel_, highScoreLabel_, finalScoreLabel_;
    eng::RefPtr<eng::Menu> nextMenu_;
    bool newBest_ = false;  // the game just ended set a new high score
    int finalScore_ = 0;    // the score of the game just ended, kept before it is set back to 0
};
