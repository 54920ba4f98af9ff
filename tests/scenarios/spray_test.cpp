// The insect stage played through the program, drawn at random: the child
// drags the bottle from insect to insect and wins.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "Scenario.h"
#include "StageRun.h"

using ::testing::ElementsAre;

namespace {

using namespace stagerun;

constexpr int kSprayDraw = 8;
constexpr eng::Vec2 kBottleStart{912, 384};
constexpr eng::Vec2 kInsects[6] = {{350, 384}, {425, 500}, {600, 520}, {660, 410}, {420, 240}, {600, 240}};
constexpr float kCloudAboveFinger = 120;
constexpr float kMargin = 12;  // kept from every edge, for a frame of difference

eng::Rect centredAt(eng::Vec2 c, eng::Size s, float grow) {
    return {c.x - s.width / 2 - grow, c.y - s.height / 2 - grow, s.width + 2 * grow, s.height + 2 * grow};
}

// Where to hold the bottle so that a move there sprays insect k (1..6) and
// nothing before it: insect 1 goes by the cloud, which stands at the bottle's
// left edge, 120 above the finger; the others go by the bottle itself, the
// first insect reached taking the move.
struct Sprayer {
    eng::Size bottle = pictureSize("sc3_sprayBottle.png");
    eng::Size cloud = pictureSize("sc3_spray1.png");

    bool cloudReachesInsect1(eng::Vec2 p, float grow) const {
        eng::Vec2 c{p.x - bottle.width / 2, p.y + kCloudAboveFinger};
        return centredAt(c, cloud, grow).containsPoint(kInsects[0]);
    }
    bool sprays(eng::Vec2 p, int k) const {
        if (k == 1) return cloudReachesInsect1(p, -kMargin);
        if (cloudReachesInsect1(p, kMargin)) return false;
        for (int j = 2; j < k; ++j) {
            if (centredAt(p, bottle, kMargin).containsPoint(kInsects[j - 1])) return false;
        }
        return centredAt(p, bottle, -kMargin).containsPoint(kInsects[k - 1]);
    }
    // The place nearest the insect that sprays it, if any.
    std::optional<eng::Vec2> placeFor(int k) const {
        std::optional<eng::Vec2> best;
        float bestDistance = 1e9;
        for (float x = 0; x <= 1024; x += 4) {
            for (float y = 0; y <= 768; y += 4) {
                float d = std::hypot(x - kInsects[k - 1].x, y - kInsects[k - 1].y);
                if (d < bestDistance && sprays({x, y}, k)) {
                    best = eng::Vec2{x, y};
                    bestDistance = d;
                }
            }
        }
        return best;
    }
    // Small enough that the finger stays on the bottle from one frame to the next.
    float longestMove() const { return std::min(bottle.width, bottle.height) / 2 - kMargin; }
};

TEST(SprayScenarioTest, BottleDraggedFromInsectToInsectWinsTheStage) {
    Sprayer sprayer;
    ASSERT_GT(sprayer.longestMove(), 4) << "the bottle is too small to drag";
    Script s;
    int spray = playToTheFirstDraw(s);
    s.waitUntil(spray + kIntroFrames + 10);
    eng::Vec2 at = kBottleStart;
    for (int k = 1; k <= 6; ++k) {
        std::optional<eng::Vec2> place = sprayer.placeFor(k);
        ASSERT_TRUE(place) << "no place sprays insect " << k;
        float distance = std::hypot(place->x - at.x, place->y - at.y);
        s.drag(at, *place, std::max(1, int(std::ceil(distance / sprayer.longestMove()))));
        at = *place;
    }
    ASSERT_LT(s.frames(), spray + kTimeOutFrames - 12) << "the route is too long for the time";
    s.wait(kWinToEndScene + kResultToNextStage + 40);

    ScenarioOptions options;
    std::optional<long> clock = firstClock(
        [&](long start) { return drawnIn(secondOf(start, spray), 0) == kSprayDraw; });
    ASSERT_TRUE(clock);
    options.clock = double(*clock);
    ScenarioResult r = runScenario(s.text(), options);
    ASSERT_EQ(r.exitCode, 0) << r.stderrText;

    std::vector<std::string> scenes;
    for (const auto& line : linesWith(r.trace, " scene ")) scenes.push_back(line.substr(line.find("scene ") + 6));
    ASSERT_EQ(scenes.size(), 4u) << "no stage followed the insects: the stage was not won";
    EXPECT_THAT(std::vector<std::string>(scenes.begin(), scenes.end() - 1),
                ElementsAre("MainMenuScene", "Scene1Layer", "Scene3Layer"));
    EXPECT_EQ(linesWith(r.log, "Random Number is").front(), "Random Number is: 8");
    EXPECT_EQ(std::count(r.log.begin(), r.log.end(), "*************************  FAILED"), 1);  // hand washing
    EXPECT_EQ(linesWith(r.audioLog, "sound_Success.ogg").size(), 1u);
    EXPECT_EQ(linesWith(r.audioLog, "sound_Completed.ogg").size(), 1u);
    // Every drag takes hold of the bottle anew, and each hold starts the hiss.
    EXPECT_GE(linesWith(r.audioLog, "Spray.ogg").size(), 6u);
}

}  // namespace
