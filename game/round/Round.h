#pragma once
// The one writer of a round. The record (GamePrefs) keeps the fields; only
// this class changes lives, the score, the last stage and the won flags, and
// only it seeds and draws random numbers: the next stage, and the stages' own
// draws (door order, walkers' order, the insect). Each draw is seeded from the
// clock at the moment it is made, as the game always did.
#include <functional>

class Round {
public:
    using DrawBelow = std::function<long(long bound)>;

    // A stage's two ends: a win sets its flag and lastStageWon and adds one
    // to the score; a loss (time-out or wrong answer) clears both and takes a
    // life.
    static void stageWon(int number);
    static void stageLost(int number);

    // What the result screen shows for the stage that just ended, after which
    // the record is ready for what comes next.
    enum class Result { GameOver, Won, Lost };
    struct Settled {
        Result result = Result::Lost;
        int finalScore = 0;       // the game's score (game over)
        bool newBest = false;     // it beat the high score, which was saved (game over)
        bool secondLoss = false;  // this process's second lost result
    };
    // Game over (no lives left) starts a new game: three lives, no won flags,
    // no last stage, the high score raised and saved when beaten, score 0.
    static Settled settle();

    // Seeds from the clock and draws a stage other than the last one drawn;
    // the draw becomes the last stage.
    static int drawNextStage();
    // A stage number other than `last`, drawing again for as long as the draw
    // gives `last`.
    static int stageOtherThan(int last, const DrawBelow& drawBelow);

    // A stage's own draws: seed from the clock, then numbers below a bound.
    static void seedFromClock();
    static long drawBelow(long bound);

    // The generator back to its state in a new process.
    static void reset();
};
