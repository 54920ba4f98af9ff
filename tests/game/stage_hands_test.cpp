// Every stage, in both variants, shows its gesture with the hand: while it
// opens (clear of the words, the stage's own pictures left where they are)
// and again once the timer has run a while with no touch.
#include <gmock/gmock.h>

#include <filesystem>
#include <functional>
#include <map>
#include <vector>

#include "CaseName.h"
#include "StageHarness.h"
#include "minigames/Scene1Layer.h"
#include "minigames/Scene2Layer.h"
#include "minigames/Scene3Layer.h"
#include "minigames/Scene4Layer.h"
#include "minigames/Scene5Layer.h"
#include "minigames/Scene6Layer.h"
#include "minigames/Scene7Layer.h"
#include "minigames/Scene8Layer.h"
#include "state/GamePrefs.h"

namespace {

// The size of every shipped picture, read from its file.
std::map<std::string, eng::Size> shippedPictureSizes() {
    // Only files whose size can be read enter the map, under the bare file name that the stages
    // load them by. Other file types in the folder are passed over.
    std::map<std::string, eng::Size> sizes;
    for (const auto& entry : std::filesystem::directory_iterator(LOORUSH_TEST_ASSET_DIR "/images")) {
        if (entry.path().extension() != ".png") continue;
        if (auto info = eng::readPngSize(entry.path().string()))
            sizes[entry.path().filename().string()] = {float(info->width), float(info->height)};
    }
    return sizes;
}

// One test case. The last field has a default, so only a case that may show its hand sooner than a
// second into the timer needs to give it.
struct HandCase {
    const char* name;
    int stage;
    bool harder;
    const char* gesture;
    std::function<eng::RefPtr<eng::Scene>()> scene;
    double replayAfter = 1.0;  // at the earliest, seconds into the timer
};

// Compared exactly, with no tolerance, so even a fraction of a pixel of drift or a changed
// visibility makes two lists differ.
struct Place {
    eng::Vec2 position;
    bool visible;
    bool operator==(const Place&) const = default;
};

class StageHands : public StageHarness, public ::testing::WithParamInterface<HandCase> {
protected:
    StageHands() : StageHarness(shippedPictureSizes()) {}
    void SetUp() override {
        StageHarness::SetUp();
        // Runs at every start of a show, in the opening and later, so a wrong stage number or
        // gesture fails whenever it occurs. The recorded game times let the test count the shows
        // and time them.
        setHandStartListener([this](const HandStart& h) {
            starts.push_back(eng::Director::instance().gameTime());
            EXPECT_EQ(h.stage, GetParam().stage);
            EXPECT_EQ(h.gesture, GetParam().gesture);
        });
    }
    // The stage's own pictures (its instruction, which flies, and the hand's layer aside).
    static std::vector<Place> stagePlaces(const StageLayer* stage, const eng::Node* instruction) {
        // Looks at direct children only and keeps their order, so a picture added or removed
        // between two calls also makes the lists unequal.
        std::vector<Place> places;
        for (const auto& child : stage->getChildren()) {
            if (child.get() == instruction || dynamic_cast<Demonstration*>(child.get())) continue;
            places.push_back({child->getPosition(), child->isVisible()});
        }
        return places;
    }
    std::vector<double> starts;
};

TEST_P(StageHands, ShowsTheGestureAsTheStageOpensAndAgainWithoutATouch) {
    const HandCase& c = GetParam();
    // Stages count from 1 and flags from 0, so stage 3 uses index 2. The flag goes in before the
    // scene is built, so that the stage finds its variant whenever it reads it.
    GamePrefs::instace()->wonLastTime[c.stage - 1] = c.harder;
    run(c.scene());
    auto* stage = dynamic_cast<StageLayer*>(runningLayer());
    ASSERT_NE(stage, nullptr);
    auto* demonstration = find<Demonstration>(stage);
    ASSERT_NE(demonstration, nullptr);
    eng::Sprite* hand = sprite(demonstration, "demo_hand.png");
    ASSERT_NE(hand, nullptr);
    const eng::Node* instruction = nullptr;
    // The instruction is recognised by its z-order of 1000 alone. If several children had that
    // value, the last one would be taken.
    for (const auto& child : stage->getChildren()) {
        if (child->getZOrder() == 1000) instruction = child.get();
    }
    ASSERT_NE(instruction, nullptr);

    // One frame is enough for the first show to begin. The reference list of places is taken only
    // after it.
    frames(1);
    ASSERT_EQ(starts.size(), 1u) << "no hand on the stage's first frame";
    const std::vector<Place> before = stagePlaces(stage, instruction);
    int handFrames = 0;
    // Ends when touches are enabled, which is when the timer starts. The limit of 600 frames, 10
    // s, keeps a stage that never gets there from hanging the test; the assertion after the loop
    // reports it.
    for (int n = 0; n < 600 && !stage->isTouchEnabled(); ++n) {
        if (hand->isVisible()) {
            ++handFrames;
            EXPECT_FALSE(hand->boundingBox().intersectsRect(instruction->boundingBox()))
                << "the hand covers the words at " << eng::Director::instance().gameTime() << " s";
        }
        EXPECT_EQ(stagePlaces(stage, instruction), before) << "the hand moved or showed the stage's own pictures";
        frames(1);
    }
    ASSERT_TRUE(stage->isTouchEnabled());
    // The plunger's opening has its own hint hand; the others draw theirs.
    EXPECT_EQ(handFrames > 0, c.stage != 7);

    const double timerStart = eng::Director::instance().gameTime();
    const std::size_t openingStarts = starts.size();
    // Waits at most 180 frames, 3 s, and stops at the first start that the opening had not already
    // recorded.
    for (int n = 0; n < 180 && starts.size() == openingStarts; ++n) frames(1);
    ASSERT_GT(starts.size(), openingStarts) << "no hand while the timer ran untouched";
    // Allows a frame and a half of rounding: with the default of 1.0 the show may start from 0.975
    // s on. With 0.0 the bound is below zero, so any start passes.
    EXPECT_GE(starts.back() - timerStart, c.replayAfter - 1.5 / 60);
    frames(2);
    EXPECT_TRUE(hand->isVisible());
}

// Each scene is wrapped in a lambda so that it is built inside the test body, after the harness is
// up and the flag is set, and not while this table is initialised.
const HandCase kCases[] = {
    {"Washing", 1, false, "rub", [] { return Scene1Layer::scene(); }},
    {"WashingHarder", 1, true, "rub", [] { return Scene1Layer::scene(); }},
    {"Tissue", 2, false, "pull", [] { return Scene2Layer::scene(); }},
    {"TissueHarder", 2, true, "pull", [] { return Scene2Layer::scene(); }},
    {"Spray", 3, false, "drag", [] { return Scene3Layer::scene(); }},
    {"SprayHarder", 3, true, "drag", [] { return Scene3Layer::scene(); }},
    {"Doors", 4, false, "tap", [] { return Scene4Layer::scene(); }},
    // A free door crosses the fast row in about half a second: shown as it passes.
    {"DoorsFastRow", 4, true, "tap", [] { return Scene4Layer::scene(); }, 0.0},
    {"Cockroach", 5, false, "tap", [] { return Scene5Layer::scene(); }},
    {"CockroachHarder", 5, true, "tap", [] { return Scene5Layer::scene(); }},
    {"Drying", 6, false, "drag", [] { return Scene6Layer::scene(); }},
    {"DryingHarder", 6, true, "drag", [] { return Scene6Layer::scene(); }},
    {"Plunger", 7, false, "rub", [] { return Scene7Layer::scene(); }},
    {"PlungerHarder", 7, true, "rub", [] { return Scene7Layer::scene(); }},
    {"Sorting", 8, false, "push", [] { return Scene8Layer::scene(); }},
    {"SortingHarder", 8, true, "push", [] { return Scene8Layer::scene(); }},
};

INSTANTIATE_TEST_SUITE_P(EveryStage, StageHands, ::testing::ValuesIn(kCases), CaseName());

}  // namespace
