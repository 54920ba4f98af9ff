#include <gtest/gtest.h>

#include <cstdlib>
#include <vector>

#include "TempStore.h"
#include "app/GameReset.h"
#include "eng/Clock.h"
#include "round/Rand48.h"
#include "round/Round.h"
#include "state/GamePrefs.h"

namespace {

// The C library's generator is the independent check: the same seed must give
// the same numbers, whatever the seed's width or sign.
TEST(Rand48Test, GivesTheCLibrarysNumbersForTheSameSeed) {
    for (long seed : {0L, 1L, 42L, 1700000000L, 2147483647L, -1L, -1700000000L, 0x123456789ABCL}) {
        Rand48 ours(seed);
        srand48(seed);
        for (int k = 0; k < 1000; ++k) ASSERT_EQ(ours.next(), lrand48()) << "seed " << seed << ", draw " << k;
    }
}

class RoundTest : public ::testing::Test {
protected:
    void SetUp() override { resetGame(); }
    void TearDown() override { resetGame(); }
    GamePrefs& prefs() { return *GamePrefs::instace(); }
    TempStore store_;
};

// Each end changes its own stage's flag and no other, and a loss clears
// lastStageWon even when no result screen cleared it after a win.
TEST_F(RoundTest, EachEndWritesItsStagesFlagLivesScoreAndLastStageWon) {
    struct Case {
        const char* name;
        bool won;
        int lives, score;
    } cases[] = {{"win", true, 3, 1}, {"loss", false, 2, 0}};
    for (const Case& c : cases) {
        resetGame();
        prefs().wonLastTime[2] = true;
        Round::stageWon(5);  // its result screen never ran
        prefs().score = 0;
        if (c.won) {
            Round::stageWon(4);
        } else {
            Round::stageLost(4);
        }
        EXPECT_EQ(prefs().wonLastTime[3], c.won) << c.name;
        EXPECT_TRUE(prefs().wonLastTime[2]) << c.name;
        EXPECT_TRUE(prefs().wonLastTime[4]) << c.name;
        EXPECT_EQ(prefs().lastStageWon, c.won) << c.name;
        EXPECT_EQ(prefs().lives, c.lives) << c.name;
        EXPECT_EQ(prefs().score, c.score) << c.name;
    }
}

TEST_F(RoundTest, SettlingTellsHowTheStageEndedAndStartsANewGameAtTheEnd) {
    Round::stageWon(1);
    Round::Settled won = Round::settle();
    EXPECT_EQ(won.result, Round::Result::Won);
    EXPECT_FALSE(prefs().lastStageWon);

    Round::stageLost(2);
    EXPECT_EQ(Round::settle().result, Round::Result::Lost);
    Round::stageLost(3);
    EXPECT_TRUE(Round::settle().secondLoss);

    prefs().highScore = 0;
    prefs().lastSceneNumber = 6;
    Round::stageLost(4);
    Round::Settled over = Round::settle();
    EXPECT_EQ(over.result, Round::Result::GameOver);
    EXPECT_EQ(over.finalScore, 1);
    EXPECT_TRUE(over.newBest);
    EXPECT_EQ(prefs().highScore, 1);
    EXPECT_EQ(prefs().score, 0);
    EXPECT_EQ(prefs().lives, 3);
    EXPECT_EQ(prefs().lastSceneNumber, 0);
    EXPECT_FALSE(prefs().wonLastTime[0]);
    EXPECT_FALSE(prefs().lastStageWon);
}

// The stages' own draws come from the round, seeded from the clock's second.
TEST_F(RoundTest, DrawsFollowTheClocksSecond) {
    eng::Clock::instance().set(1700000123.5);
    Round::seedFromClock();
    Rand48 expected(1700000123);
    for (long bound : {5L, 4L, 3L, 2L, 9L}) EXPECT_EQ(Round::drawBelow(bound), expected.next() % bound);
}

// The draw never repeats the last stage, however often the generator gives
// it. The game's own seeds never give the same stage twice running (the
// seed fixes the bits that decide it), so only a scripted generator shows
// that the rule draws again until it gets another stage.
TEST(NextStageTest, DrawsAgainForAsLongAsTheDrawIsTheLastStage) {
    struct Case {
        int last;
        std::vector<long> draws;  // below 8: the stage minus one
        int expected;
    } cases[] = {
        {0, {4}, 5}, {5, {4, 6}, 7}, {5, {4, 4, 4, 1}, 2}, {8, {7, 7, 0}, 1}, {1, {0, 0, 0, 0, 0, 7}, 8},
    };
    for (const Case& c : cases) {
        size_t used = 0;
        auto scripted = [&](long bound) {
            EXPECT_EQ(bound, 8);
            return c.draws.at(used++);
        };
        EXPECT_EQ(Round::stageOtherThan(c.last, scripted), c.expected) << "last " << c.last;
        EXPECT_EQ(used, c.draws.size()) << "last " << c.last;
    }
}

}  // namespace
