#pragma once
// What must hold however the game is played, checked as the bot goes:
//  - after every result: the lives, the score (wins since the last game over)
//    and the high score (never lower, the best score of every finished game,
//    and the same as "highScore" in the store file on disk);
//  - no picture or sound the game asked for was missing;
//  - when a new scene starts, nothing of the old one is left: every timer
//    and action that runs belongs to a node of the new scene, and no more
//    objects are alive than the first time this scene started (an object kept
//    by an old scene's timer, action or cycle shows as one more each time);
//  - when a grown-ups' gate closes, no link has gone past it: no policy reads
//    the question, so none may answer it, and the grown-ups' corner is not
//    open.
#include <map>
#include <optional>
#include <string>

#include "Screen.h"

class SoakChecks {
public:
    // The game has launched: the high score it starts from.
    void gameLaunched();
    // The first look at a scene that replaced another one; `key` names the
    // scene as built (stage and variant, or the menu).
    void sceneStarted(const Screen& screen, const std::string& key);
    // The first look at a stage's result.
    void resultShown(bool won, bool gameOver);
    // A grown-ups' gate has closed; linkLog is the run's record of the links it
    // let out, screen the first look after it closed.
    void gateClosed(const std::string& linkLog, const Screen& screen);

    // The first check that failed, if one did.
    const std::optional<std::string>& failure() const { return failure_; }

private:
    void fail(std::string message);
    void checkAssets();
    static std::optional<int> storedHighScore(std::string& problem);

    std::optional<std::string> failure_;
    std::map<std::string, long> objectsAtStart_;
    int lives_ = 3;
    int winsSinceGameOver_ = 0;
    int highScore_ = 0;
};
