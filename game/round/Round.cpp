/*
 * Applies wins and losses to the GamePrefs record, settles that record for the result screen and
 * draws from one process-wide generator. stageWon or stageLost has to run before settle(), which
 * picks the result from lives and lastStageWon and then resets what it has used, so it is called
 * once per result.
 */
#include "round/Round.h"

#include "eng/Engine.h"
#include "minigames/StageTable.h"
#include "round/Rand48.h"
#include "state/GamePrefs.h"

namespace {

constexpr int kStartLives = 3;

Rand48& generator() {
    static Rand48 instance;
    return instance;
}

}  // namespace

void Round::stageWon(int number) {
    GamePrefs* prefs = GamePrefs::instace();
    prefs->wonLastTime[number - 1] = true;
    prefs->lastStageWon = true;
    ++prefs->score;
}

void Round::stageLost(int number) {
    GamePrefs* prefs = GamePrefs::instace();
    prefs->wonLastTime[number - 1] = false;
    prefs->lastStageWon = false;
    --prefs->lives;
}

Round::Settled Round::settle() {
    GamePrefs* prefs = GamePrefs::instace();
    Settled settled;
    if (prefs->lives == 0) {
        settled.result = Result::GameOver;
        prefs->lives = kStartLives;
        for (bool& won : prefs->wonLastTime) won = false;
        // No stage has the number 0, so the next draw rules none out.
        prefs->lastSceneNumber = 0;
        prefs->lastStageWon = false;
        settled.finalScore = prefs->score;
        if (prefs->highScore < prefs->score) {
            prefs->highScore = prefs->score;
            prefs->persistGamePrefs();
            settled.newBest = true;
        }
        prefs->score = 0;
    } else if (prefs->lastStageWon) {
        settled.result = Result::Won;
        prefs->lastStageWon = false;
    } else {
        settled.result = Result::Lost;
        // A game over does not raise this count; only losses that leave a life do.
        settled.secondLoss = ++prefs->resultCount == 2;
    }
    return settled;
}

int Round::drawNextStage() {
    GamePrefs* prefs = GamePrefs::instace();
    seedFromClock();
    prefs->lastSceneNumber = stageOtherThan(prefs->lastSceneNumber, drawBelow);
    return prefs->lastSceneNumber;
}

int Round::stageOtherThan(int last, const DrawBelow& drawBelow) {
    // drawBelow(8) gives 0 to 7, so n is 1 to 8. With last = 3, a draw of 2 is thrown away and a
    // draw of 5 returns 6.
    int n = int(drawBelow(kStageCount)) + 1;
    while (n == last) n = int(drawBelow(kStageCount)) + 1;
    return n;
}

void Round::seedFromClock() { generator().seed(long(eng::time(nullptr))); }

long Round::drawBelow(long bound) { return generator().next() % bound; }

void Round::reset() { generator() = Rand48(); }
