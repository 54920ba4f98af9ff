/*
 * Builds the screen between stages and decides where the game goes from there. createUI adds the
 * shared pictures, settles the round once and hands over to success, failed or gameOver, which
 * mostly switch those pictures on and off. A win moves on by itself through startNewScene, a loss
 * waits for the next button, and a game over offers replay and home. settle() rewrites lives and
 * score, so whatever needs the old values has to read them before it.
 */
#include "stages/ResultLayer.h"

#include <algorithm>
#include <cstdio>
#include <string>

#include "bridge/HostBridge.h"
#include "fx/CustomNodeAnimation.h"
#include "layout/Utils.h"
#include "menus/MainMenuScene.h"
#include "menus/RateUsDialouge.h"
#include "minigames/StageTable.h"
#include "round/Round.h"
#include "state/GameConf.h"
#include "state/GamePrefs.h"
#include "words/Words.h"

namespace {

// Set as tags on the buttons, which share buttonClick; it tells them apart by these values.
enum ButtonTag { kReplay = 1, kHome = 2, kNext = 4 };

constexpr int kMenuZ = 70;
constexpr int kRateUsZ = 12800;
constexpr int kScoreLabelZ = 1000000;
constexpr int kHighScoreLabelZ = 1000;
constexpr int kStartLives = 3;  // the tissue slots a game can use
constexpr float kNewBestSize = 40;
constexpr float kNewBestDelay = 0.6f;
constexpr float kNewBestTilt = -8;
constexpr eng::Vec2 kNewBestPoint{700, 432};
constexpr eng::Color3B kNewBestColour{255, 210, 63};
// This game's score, left of the best one on the game-over screen.
constexpr eng::Vec2 kFinalScorePoint{250, 430};
constexpr float kFinalScoreSize = 56;
// One point for each index of lifeTissues_ and lifeSlots_. showTissues keeps the slots at indexes
// 3 and 4 hidden, so the repeated {685, 153} is not seen twice.
constexpr eng::Vec2 kLifePoints[] = {{375, 153}, {525, 153}, {685, 153}, {605, 153}, {685, 153}};

std::string formatNumber(const char* format, int n) {
    char text[32];
    std::snprintf(text, sizeof text, format, n);
    return text;
}

eng::RefPtr<eng::Sprite> addSprite(eng::Node* parent, const char* image, eng::Vec2 designPoint, int z, bool visible) {
    auto sprite = addDesignSprite(parent, image, designPoint, z);
    sprite->setVisible(visible);
    return sprite;
}

}  // namespace

void ResultLayer::createUI() {
    background_ = addSprite(this, "result_bg.png", {512, 384}, -1, true);
    highScoreCaption_ = addSprite(this, "result_highScoreTxt.png", {423, 430}, 20, false);
    gameOverPicture_ = addSprite(this, "result_gameOver.png", {522, 485}, 20, true);
    failedPicture_ = addSprite(this, "result_failed.png", {522, 455}, 10, true);
    CustomNodeAnimation::buzzAnimation(failedPicture_.get());
    wellDonePicture_ = addSprite(this, "result_ok.png", {512, 463}, 20, true);
    CustomNodeAnimation::buzzAnimation(wellDonePicture_.get());
    for (int k = 0; k < 5; ++k) lifeTissues_[k] = addSprite(this, "result_tissue1.png", kLifePoints[k], 11, false);
    // Same points as the tissues but one z lower, so hiding a tissue uncovers the slot behind it.
    for (int k = 0; k < 5; ++k) lifeSlots_[k] = addSprite(this, "result_tissue2.png", kLifePoints[k], 10, true);
    toilet_ = addSprite(this, "result_toilet.png", {520, 278}, 10, true);

    GamePrefs* prefs = GamePrefs::instace();
    // Read before settle(), which sets the score to 0 at game over; that screen hides this label
    // and shows finalScore_ instead.
    scoreLabel_ = eng::LabelTTF::create(formatNumber(" %d", prefs->score), "Helvetica", Utils::getHeight(200));
    scoreLabel_->setPosition(Utils::getWidth(497), Utils::getHeight(290));
    scoreLabel_->setVisible(true);
    scoreLabel_->setScale(5);
    addChild(scoreLabel_, kScoreLabelZ);
    // The score shrinks into place while it shivers.
    CustomNodeAnimation::buzzAnimation(scoreLabel_.get());
    scoreLabel_->runAction(eng::ScaleTo::create(0.3, 1));

    auto next = designButton("btnNextScene1.png", "btnNextScene2.png", this, &ResultLayer::buttonClick, {815, 640},
                             kNext);
    CustomNodeAnimation::growShrinkAnimationOnNode(next.get());
    // Stays hidden after a win, which moves on by timer, and after a game over, which has its own
    // menu; only a loss shows it.
    nextMenu_ = addDesignMenu(this, {next}, kMenuZ);
    nextMenu_->setVisible(false);

    // This and the next test must stay ahead of settle(), which refills lives from 0 to 3 and
    // would hide a game over from them. After a loss the delayed call makes the lost tissue
    // vanish: with 2 lives left, failed() first shows 3 tissues, then showLives shows 2.
    if (prefs->lives != 0) scheduleOnce(&ResultLayer::showLives, kShowLivesDelay);

    if (prefs->lives == 0) HostBridge::send("showChartBoostInterstitial");
    const Round::Settled settled = Round::settle();
    switch (settled.result) {
        case Round::Result::GameOver:
            eng::log("*************************  GAME OVER");
            // Both fields must be set before gameOver(), which reads them for the score label and
            // the badge.
            finalScore_ = settled.finalScore;
            newBest_ = settled.newBest;
            if (!GameConf::sharedConfigurations()->isAppRated()) {
                if (auto dialog = RateUsDialouge::create()) addChild(dialog, kRateUsZ);
            }
            gameOver();
            break;
        case Round::Result::Won:
            success();
            scheduleOnce(&ResultLayer::startNewScene, kNextStageDelay);
            break;
        case Round::Result::Lost:
            eng::log("*************************  FAILED");
            nextMenu_->setVisible(true);
            failed();
            if (settled.secondLoss) {
                eng::log("FAILED 2 = Ad Mob Interstitial");
                HostBridge::send("showAdMobInterstitial");
            }
            break;
    }
}

void ResultLayer::success() {
    background_->setVisible(true);
    gameOverPicture_->setVisible(false);
    wellDonePicture_->setVisible(true);
    showLives();
    toilet_->setVisible(false);
    scoreLabel_->setVisible(true);
    failedPicture_->setVisible(false);
    GameConf::playEffectt("sound_Completed.wav");
}

void ResultLayer::failed() {
    background_->setVisible(true);
    gameOverPicture_->setVisible(false);
    wellDonePicture_->setVisible(false);
    // Shows the count from before the loss; the showLives scheduled in createUI takes the lost one
    // away.
    showPreviousLives();
    toilet_->setVisible(true);
    scoreLabel_->setVisible(false);
    failedPicture_->setVisible(true);
    GameConf::playEffectt("sound_Failed.wav");
}

void ResultLayer::gameOver() {
    // settle() has already raised the high score if it was beaten, so a new best shows here as the
    // best one.
    highScoreLabel_ = eng::LabelTTF::create(formatNumber("%d", GamePrefs::instace()->highScore), "Helvetica",
                                            Utils::getHeight(40));
    highScoreLabel_->setPosition(Utils::getWidth(535), Utils::getHeight(430));
    highScoreLabel_->setVisible(true);
    addChild(highScoreLabel_, kHighScoreLabelZ);
    finalScoreLabel_ = eng::LabelTTF::create(formatNumber("%d", finalScore_), "Helvetica",
                                             Utils::getHeight(kFinalScoreSize));
    finalScoreLabel_->setColor(kNewBestColour);
    finalScoreLabel_->setPosition(Utils::makeMultiresolutionPoints(kFinalScorePoint));
    addChild(finalScoreLabel_, kHighScoreLabelZ);

    background_->setVisible(true);
    highScoreCaption_->setVisible(true);
    gameOverPicture_->setVisible(true);
    wellDonePicture_->setVisible(false);
    // The record holds the next game's 3 lives by now, so tissues and slots are all hidden instead
    // of drawn from it.
    for (int k = 0; k < 5; ++k) {
        lifeTissues_[k]->setVisible(false);
        lifeSlots_[k]->setVisible(false);
    }
    toilet_->setVisible(true);
    scoreLabel_->setVisible(false);
    failedPicture_->setVisible(false);
    createMenu();
    GameConf::playBackgroundMusic("sound_GameOver.wav");
    if (newBest_) celebrateNewBest();
}

// A tilted "New best!" pops up beside the high score a moment after the game
// over screen shows, with the well-done jingle, and keeps pulsing.
void ResultLayer::celebrateNewBest() {
    auto badge = eng::LabelTTF::create(words::tr("New best!"), "Helvetica", Utils::getHeight(kNewBestSize));
    badge->setColor(kNewBestColour);
    badge->setPosition(Utils::makeMultiresolutionPoints(kNewBestPoint));
    badge->setRotation(kNewBestTilt);
    // Scale 0 keeps the badge unseen during the delay. The jingle starts at 0.6 s as it begins to
    // grow; it reaches 1.25 at 0.8 s and settles at 1 at 0.9 s, when the pulsing takes over.
    badge->setScale(0);
    addChild(badge, kHighScoreLabelZ);
    // A plain pointer is enough, as the callback runs as the badge's own action. A RefPtr in it
    // would make the badge and its running action hold each other.
    eng::Node* node = badge.get();
    badge->runAction(eng::Sequence::create(
        {eng::DelayTime::create(kNewBestDelay),
         eng::CallFunc::create([] { GameConf::playEffectt("sound_Completed.wav"); }), eng::ScaleTo::create(0.2, 1.25),
         eng::ScaleTo::create(0.1, 1),
         eng::CallFunc::create([node] { CustomNodeAnimation::growShrinkAnimationOnNode(node); })}));
}

// Tissues 1..shown over the three slots that a game can ever use.
void ResultLayer::showTissues(int shown) {
    // With shown = 2, tissues 0 and 1 cover their slots and slot 2 is left bare, which marks one
    // life gone.
    for (int k = 0; k < 5; ++k) {
        lifeTissues_[k]->setVisible(k < shown);
        lifeSlots_[k]->setVisible(k < kStartLives);
    }
}

void ResultLayer::showLives(float) {
    eng::log("*************************  GAME OVER WIDTHOUT LIVES");
    int lives = GamePrefs::instace()->lives;
    if (lives == 0) {
        eng::log("*************************  GAME OVER LIVES");
        return;
    }
    // A count outside 1 to 5 leaves the pictures as they are.
    if (lives >= 1 && lives <= 5) showTissues(lives);
}

// stageLost has already taken the life, so adding 1 gives the earlier count: 1 life left shows 2
// tissues. The cap keeps it within the three slots.
void ResultLayer::showPreviousLives() { showTissues(std::min(GamePrefs::instace()->lives + 1, kStartLives)); }

void ResultLayer::createMenu() {
    auto button = [this](const char* normal, const char* selected, int tag, eng::Vec2 designPoint) {
        return designButton(normal, selected, this, &ResultLayer::buttonClick, designPoint, tag);
    };
    addDesignMenu(this,
                  {button("btnReplay1.png", "btnReplay2.png", kReplay, {365, 40}),
                   button("btnHome1.png", "btnHome2.png", kHome, {715, 40})},
                  kMenuZ);
}

void ResultLayer::buttonClick(eng::Node* sender) {
    GameConf::playEffectt("sound_ButtonClick.wav");
    switch (sender->getTag()) {
        // The record needs no reset here: settle() prepared it for a new game before these buttons
        // were added.
        case kReplay: eng::Director::instance().replaceScene(firstStageScene()); break;
        case kHome: eng::Director::instance().replaceScene(MainMenuScene::scene()); break;
        case kNext:
            // Hidden at once, so that a second tap cannot ask for another stage. The scene change
            // is left to the scheduler instead of being made inside the button's own callback.
            nextMenu_->setVisible(false);
            scheduleOnce(&ResultLayer::startNewScene, 0);
            break;
        default: break;
    }
}

void ResultLayer::startNewScene(float) {
    // The draw is within 1 to kStageCount, so stageSceneForNumber has a scene for it. It is also
    // stored as the last stage, which keeps the following draw from repeating it.
    int n = Round::drawNextStage();
    eng::Director::instance().replaceScene(stageSceneForNumber(n));
    eng::log("Random Number is: %i", n);
}
