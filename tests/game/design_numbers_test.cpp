// The design's numbers, written out once here as the independent check: where
// each screen's pictures sit and at which z-order when it is set up, and the
// stage's tick count. Other tests read the game's own values.
#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

#include "CaseName.h"
#include "SceneHarness.h"
#include "hand/Demonstration.h"
#include "menus/MainMenuScene.h"
#include "minigames/Scene1Layer.h"
#include "minigames/Scene2Layer.h"
#include "minigames/Scene3Layer.h"
#include "minigames/Scene4Layer.h"
#include "minigames/Scene5Layer.h"
#include "minigames/Scene6Layer.h"
#include "minigames/Scene7Layer.h"
#include "minigames/Scene8Layer.h"
#include "stages/ResultLayer.h"
#include "stages/StageLayer.h"

namespace {

// One picture on the screen: the nth child showing it, its design point and z.
struct Placement {
    const char* image;
    // Counted from 0 among the pictures with the same image, so three lamps are 0, 1 and 2.
    int nth;
    eng::Vec2 point;
    int z;
};

struct ScreenCase {
    // Also names the test through CaseName(), so each must be unique and made of characters
    // allowed in a test name.
    const char* name;
    // The screen's own factory function, called only when its test runs, so the table itself
    // builds no scenes.
    eng::RefPtr<eng::Scene> (*scene)();
    std::vector<Placement> placements;
};

// GoogleTest finds this by argument type and prints the name with a failing row. Without it the
// row would be shown as raw bytes.
void PrintTo(const ScreenCase& c, std::ostream* os) { *os << c.name; }

// What every stage but the doors shows the same way.
const Placement kFrame{"timer_barFrame.png", 0, {5, 650}, 10};
// One z above its frame, so the bar is drawn over it. The doors keep the same step of one at 1900
// and 1901.
const Placement kBar{"timer_bar.png", 0, {0, 650}, 11};
// The frame and the bar with their x values exchanged: the frame at 0 and the bar at 5, where
// kFrame and kBar have 5 and 0. Only the Tissue screen is laid out this way.
const Placement kSwappedFrame{"timer_barFrame.png", 0, {0, 650}, 10};
const Placement kSwappedBar{"timer_bar.png", 0, {5, 650}, 11};
// Half of the 1024 by 768 design size.
constexpr eng::Vec2 kCentre{512, 384};
// Level with the centre and 382 past the right edge of 1024, where the text pictures stand when a
// stage is set up. Plunger is the one stage in the table without such an entry.
constexpr eng::Vec2 kOffRight{1406, 384};

// Only listed pictures are checked, so a screen may hold others. Where one image appears twice at
// the same point, as the tissues do, nth and z tell the two apart: sc2_tissue1.png is at 2 and
// then at 4. The background is at -1 everywhere but in Doors, where it is at 0.
const ScreenCase kScreens[] = {
    {"MainMenu",
     &MainMenuScene::scene,
     {{"mm_BG.png", 0, kCentre, -1},
      {"mm_logo.png", 0, {532, 510}, 100},
      {"mm_light1.png", 0, {130, 710}, 1},
      {"mm_light1.png", 1, {512, 710}, 1},
      {"mm_light1.png", 2, {900, 710}, 1},
      {"mm_light2.png", 0, {134, 650}, 0},
      {"mm_light2.png", 1, {516, 650}, 0},
      {"mm_light2.png", 2, {904, 650}, 0},
      {"mm_fan1.png", 0, {700, 650}, 0}}},
    {"HandWashing",
     &Scene1Layer::scene,
     {{"sc1_bg.png", 0, kCentre, -1},
      {"sc1_waterTap.png", 0, {335, 600}, 4},
      {"sc1_washText.png", 0, kOffRight, 1000},
      {"sc1_hands.png", 0, {512, 214}, 0},
      {"sc1_handDust.png", 0, {512, 210}, 1},
      kFrame,
      kBar}},
    {"Tissue",
     &Scene2Layer::scene,
     {{"sc2_bg.png", 0, kCentre, -1},
      {"sc2_unrollText.png", 0, kOffRight, 1000},
      {"sc2_tissueStand.png", 0, {512, 500}, 0},
      {"sc2_tissue1.png", 0, {515, 215}, 2},
      {"sc2_tissue1.png", 1, {515, 215}, 4},
      {"sc2_tissue2.png", 0, {515, 215}, 1},
      {"sc2_tissue2.png", 1, {515, 215}, 3},
      kSwappedFrame,
      kSwappedBar}},
    {"Spray",
     &Scene3Layer::scene,
     {{"sc3_bg.png", 0, kCentre, -1},
      {"sc3_KillInsectText.png", 0, kOffRight, 1000},
      {"sc3_insect1.png", 0, {350, 384}, 10},
      {"sc3_insect2.png", 0, {425, 500}, 10},
      {"sc3_insect3.png", 0, {600, 520}, 10},
      {"sc3_insect4.png", 0, {660, 410}, 10},
      {"sc3_insect5.png", 0, {420, 240}, 10},
      {"sc3_insect6.png", 0, {600, 240}, 10},
      {"sc3_sprayBottle.png", 0, {912, 384}, 30},
      kFrame,
      kBar}},
    {"Doors",
     &Scene4Layer::scene,
     {{"sc4_bg.png", 0, kCentre, 0},
      {"sc4_openEmptyDoorText.png", 0, kOffRight, 1000},
      {"timer_barFrame.png", 0, {5, 650}, 1900},
      {"timer_bar.png", 0, {0, 650}, 1901}}},
    {"Cockroach",
     &Scene5Layer::scene,
     {{"sc5_bg.png", 0, kCentre, -1},
      {"sc5_smashText.png", 0, kOffRight, 1000},
      {"sc5_hole.png", 0, {712, 325}, 21},
      kFrame,
      kBar}},
    {"Drying",
     &Scene6Layer::scene,
     {{"sc6_bg.png", 0, kCentre, -1},
      {"sc6_dryText.png", 0, kOffRight, 1000},
      {"sc6_dryHands.png", 0, {512, 0}, 20},
      {"sc6_wetHands.png", 0, {512, 0}, 21},
      {"sc6_hotAir2.png", 0, {495, 245}, 22},
      kFrame,
      kBar}},
    {"Plunger",
     &Scene7Layer::scene,
     {{"sc7_bg.png", 0, kCentre, -1},
      {"hintHandImage.png", 0, {400, 384}, 1000},
      {"sc7_toilet1.png", 0, {394, 255}, 30},
      {"sc7_innerToilet.png", 0, {394, 255}, 10},
      {"sc7_water.png", 0, {241, 55}, 20},
      {"sc7_sucker1.png", 0, {285, 435}, 50},
      kFrame,
      kBar}},
    {"Sorting",
     &Scene8Layer::scene,
     {{"sc8_bg.png", 0, kCentre, -1}, {"sc8_sortText.png", 0, kOffRight, 1000}, kFrame, kBar}},
};

class DesignNumbersTest : public SceneHarness, public ::testing::WithParamInterface<ScreenCase> {};

TEST_P(DesignNumbersTest, EachPictureSitsAtItsDesignPointAndZ) {
    // The test runs no frames of its own after this, so pictures that move later are still
    // compared at their starting points.
    eng::Node* layer = run(GetParam().scene());
    ASSERT_NE(layer, nullptr);
    for (const Placement& p : GetParam().placements) {
        SCOPED_TRACE(std::string(p.image) + " #" + std::to_string(p.nth));
        std::vector<eng::Sprite*> shown = sprites(layer, p.image);
        // Makes the index below valid: nth 2 needs at least three pictures with this image. ASSERT
        // ends the test here, where EXPECT would go on to read past the end.
        ASSERT_GT(shown.size(), std::size_t(p.nth));
        // Positions are floats and are compared with near(), while z is a whole number and must
        // match exactly.
        EXPECT_TRUE(near(shown[p.nth]->getPosition(), p.point));
        EXPECT_EQ(shown[p.nth]->getZOrder(), p.z);
    }
}

INSTANTIATE_TEST_SUITE_P(Screens, DesignNumbersTest, ::testing::ValuesIn(kScreens), CaseName());

// These values are written as plain numbers on purpose: comparing a constant with another constant
// of the game would still pass if both changed together.
TEST(DesignNumbersConstantsTest, TheGamesConstantsAreTheDesignsNumbers) {
    EXPECT_EQ(StageLayer::kTicks, 30);  // 3 s of 0.1 s ticks
    EXPECT_FLOAT_EQ(StageLayer::kTickInterval, 0.1f);
    // The delays are floats, so the literals carry an f and the comparison allows for rounding.
    // The step length is a double and is compared as one.
    EXPECT_FLOAT_EQ(StageLayer::kEndDelay, 2.0f);
    EXPECT_FLOAT_EQ(ResultLayer::kShowLivesDelay, 0.6f);
    EXPECT_FLOAT_EQ(ResultLayer::kNextStageDelay, 2.5f);
    EXPECT_DOUBLE_EQ(eng::kStepSeconds, 1.0 / 60);
    EXPECT_EQ(Demonstration::kZ, 999);
}

}  // namespace
