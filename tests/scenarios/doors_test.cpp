// The doors stage played through the program, drawn at random: the slow row
// is opened at its free door, and after that win the fast row is opened where
// only the fast row has a free door.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>

#include "Scenario.h"
#include "StageRun.h"
#include "minigames/Scene4Layer.h"
#include "round/Rand48.h"

using ::testing::ElementsAre;

namespace {

using namespace stagerun;

constexpr int kDoorsDraw = 3;
constexpr int kSprayDraw = 8;
constexpr float kRowHeight = 410;
constexpr float kSpacing = 324;
constexpr float kSlideEnd = -2916;
constexpr int kFramesPerTick = 6;
constexpr int kDrawPhase = 45;  // so that the row, drawn 96 frames later, is well inside its second too

// The row as the stage lays it out when its timer starts, and where its
// doors are a number of frames later.
struct Row {
    Scene4Layer::DoorOrder order;
    float doorWidth;
    int slideFrames;

    Row(long second, float width, bool fast) : doorWidth(width), slideFrames(fast ? 120 : 240) {
        Rand48 draws(second);
        order = Scene4Layer::shuffledDoorOrder([&](long bound) { return draws.next() % bound; });
    }
    float x(int pos, int framesIn) const {
        float from = std::trunc(doorWidth / 2) + kSpacing * float(pos), to = kSlideEnd + kSpacing * float(pos);
        return from + (to - from) * std::min(1.0f, float(framesIn) / float(slideFrames));
    }
    int positionOf(int object) const { return int(std::find(order.begin(), order.end(), object) - order.begin()); }
    int firstFreeDoor() const { return std::min(positionOf(8), positionOf(9)); }
    // Whether a free door covers x, with a margin for a frame of difference.
    bool freeDoorAt(float px, int framesIn) const {
        float reach = doorWidth / 2 + 20;
        return std::abs(x(positionOf(8), framesIn) - px) < reach || std::abs(x(positionOf(9), framesIn) - px) < reach;
    }
};

// The first frame after the stage's timer started (at `timerStart`) on which
// the first free door stands well on screen and `alsoFits` the tick the win
// will be seen on; -1 when there is none before the time runs out.
template <class Fits>
int frameToOpen(const Row& row, int timerStart, Fits alsoFits) {
    for (int in = 10; in < 175; ++in) {
        float x = row.x(row.firstFreeDoor(), in);
        int tick = timerStart + kFramesPerTick * ((in + kFramesPerTick - 1) / kFramesPerTick);
        if (x > 150 && x < 870 && alsoFits(in, tick)) return timerStart + in;
    }
    return -1;
}

struct DoorsGame {
    Script script;
    int doors = 0, spray = 0, harderDoors = 0, next = 0;
};

// Hand washing times out; the doors (slow row) are won; spraying times out;
// the doors again, now the fast row, are won. Empty when this clock start
// does not give that game.
std::optional<DoorsGame> planDoorsGame(long start, float doorWidth) {
    DoorsGame g;
    Script& s = g.script;
    g.doors = playToTheFirstDraw(s, kDrawPhase);
    if (drawnIn(secondOf(start, g.doors), 0) != kDoorsDraw) return std::nullopt;

    int timer = g.doors + kIntroFrames;
    Row slow(secondOf(start, timer), doorWidth, false);
    int open = frameToOpen(slow, timer, [&](int, int tick) {
        int draw = tick + kWinToEndScene + kResultToNextStage;
        return wellInsideASecond(draw) && drawnIn(secondOf(start, draw), kDoorsDraw) == kSprayDraw;
    });
    if (open < 0) return std::nullopt;
    s.waitUntil(open - 1);
    s.tap({slow.x(slow.firstFreeDoor(), open - timer), kRowHeight});
    g.spray = timer + kFramesPerTick * ((open - timer + kFramesPerTick - 1) / kFramesPerTick) + kWinToEndScene +
              kResultToNextStage;

    for (int wait = 0; wait < kDrawPeriod; ++wait) {
        Script tried = s;
        tried.waitUntil(g.spray + wait * kFps);
        int harder = nextAfterTimeOut(tried, tried.frames(), kDrawPhase);
        if (drawnIn(secondOf(start, harder), kSprayDraw) != kDoorsDraw) continue;
        int harderTimer = harder + kIntroFrames;
        Row fast(secondOf(start, harderTimer), doorWidth, true);
        Row ifSlow(secondOf(start, harderTimer), doorWidth, false);
        int open2 = frameToOpen(fast, harderTimer, [&](int in, int) {
            return in < 110 && !ifSlow.freeDoorAt(fast.x(fast.firstFreeDoor(), in), in);
        });
        if (open2 < 0) continue;
        tried.waitUntil(open2 - 1);
        tried.tap({fast.x(fast.firstFreeDoor(), open2 - harderTimer), kRowHeight});
        tried.waitUntil(open2 + kFramesPerTick + kWinToEndScene + kResultToNextStage + 30);
        g.script = tried;
        g.harderDoors = harder;
        return g;
    }
    return std::nullopt;
}

TEST(DoorsScenarioTest, SlowRowAndThenFastRowAreOpenedAtTheirFreeDoors) {
    float doorWidth = pictureSize("sc4_door1.png").width;
    ASSERT_GT(doorWidth, 0);
    std::optional<DoorsGame> game;
    std::optional<long> clock = firstClock([&](long start) { return bool(game = planDoorsGame(start, doorWidth)); },
                                           kDrawPeriod * 400);
    ASSERT_TRUE(clock && game) << "no clock start gives this game";
    ScenarioOptions options;
    options.clock = double(*clock);
    ScenarioResult r = runScenario(game->script.text(), options);
    ASSERT_EQ(r.exitCode, 0) << r.stderrText;

    std::vector<std::string> scenes;
    for (const auto& line : linesWith(r.trace, " scene ")) scenes.push_back(line.substr(line.find("scene ") + 6));
    ASSERT_EQ(scenes.size(), 6u) << "the last doors stage was not won";
    EXPECT_THAT(std::vector<std::string>(scenes.begin(), scenes.end() - 1),
                ElementsAre("MainMenuScene", "Scene1Layer", "Scene4Layer", "Scene3Layer", "Scene4Layer"));
    expectAHandAsEveryVisitOpens(r.trace, "Scene4Layer");
    expectAHandAsEveryVisitOpens(r.trace, "Scene3Layer");
    auto draws = linesWith(r.log, "Random Number is");
    ASSERT_EQ(draws.size(), 4u);
    EXPECT_THAT(std::vector<std::string>(draws.begin(), draws.end() - 1),
                ElementsAre("Random Number is: 3", "Random Number is: 8", "Random Number is: 3"));
    EXPECT_EQ(std::count(r.log.begin(), r.log.end(), "*************************  FAILED"), 2);

    EXPECT_EQ(linesWith(r.audioLog, "sound_Success.ogg").size(), 2u);
    EXPECT_EQ(linesWith(r.audioLog, "sound_Completed.ogg").size(), 2u);
    EXPECT_THAT(linesWith(r.audioLog, "sound_Fail.ogg"), ::testing::IsEmpty());
    EXPECT_THAT(linesWith(r.audioLog, "sound_DoorsMove.ogg"), ::testing::Not(::testing::IsEmpty()));
}

}  // namespace
