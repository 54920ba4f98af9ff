// The sorting stage in this process: right and wrong sorts, the middle strip,
// the credited fourth character and the ends.
#include <gmock/gmock.h>

#include <set>

#include "CaseName.h"
#include "StageHarness.h"
#include "minigames/Scene8Layer.h"

namespace {

constexpr const char* kWalkSound = "sound_CharacterWalk.ogg";
constexpr const char* kFailSound = "sound_Fail.ogg";
constexpr int kFlyZ = 100000;
// A character, 150 x 300 at (512, 384), covers x 437..587 and y 234..534.
constexpr eng::Vec2 kMiddle{512, 384};
// Both points lie on the character and outside the middle strip, which runs from x 474 to 550: 570
// is to its right, 455 to its left.
constexpr eng::Vec2 kRightPart{570, 384};
constexpr eng::Vec2 kLeftPart{455, 384};
constexpr int kExitFrames = 15;  // the 0.2 s exit and its call-back

class SortingTest : public StageHarness {
protected:
    // The four textures get fixed sizes because hits and exits depend on the character's box, and
    // the points above are worked out from 150 x 300.
    SortingTest()
        : StageHarness({{"sc8_maleCharacter1.png", {150, 300}},
                        {"sc8_maleCharacter2.png", {150, 300}},
                        {"sc8_femaleCharacter1.png", {150, 300}},
                        {"sc8_femaleCharacter2.png", {150, 300}}}) {}

    void start(bool harder) {
        // The flag must be in place before the stage starts, as it decides whether three or four
        // sorts win. All four sprites are made either way.
        prefs().wonLastTime[7] = harder;
        startStage<Scene8Layer>();
        for (const auto& child : stage()->getChildren()) {
            auto* s = dynamic_cast<eng::Sprite*>(child.get());
            if (s && isCharacter(s)) characters_.push_back(s);
        }
        ASSERT_EQ(characters_.size(), 4u);
    }
    static bool isMale(const eng::Sprite* s) { return s->getTexture()->name().starts_with("sc8_maleCharacter"); }
    static bool isCharacter(const eng::Sprite* s) {
        return isMale(s) || s->getTexture()->name().starts_with("sc8_femaleCharacter");
    }
    // The one character on the screen, or null (one that has left stays visible off it).
    eng::Sprite* shown() const {
        eng::Size win = eng::Director::instance().getWinSize();
        const eng::Rect window{0, 0, win.width, win.height};
        eng::Sprite* found = nullptr;
        for (eng::Sprite* c : characters_) {
            if (!c->isVisible() || !c->boundingBox().intersectsRect(window)) continue;
            EXPECT_EQ(found, nullptr) << "two characters at once";
            found = c;
        }
        return found;
    }
    // Swipes the shown character to its own side (or the other), in a new touch.
    void sortShown(bool toItsSide) {
        // Male characters belong on the right, female ones on the left, and the equality flips
        // that when the wrong side is wanted: a female with false gives false == false, so right.
        // Somebody must be on the screen when this is called.
        bool right = isMale(shown()) == toItsSide;
        down(kMiddle);
        move(right ? kRightPart : kLeftPart);
        up(kMiddle);
    }
    bool fliesShown() const {
        std::vector<eng::Sprite*> flies = spritesAtZ(kFlyZ);
        EXPECT_EQ(flies.size(), 3u);
        return std::all_of(flies.begin(), flies.end(), [](eng::Sprite* f) { return f->isVisible(); });
    }

    std::vector<eng::Sprite*> characters_;
};

TEST_F(SortingTest, SetUpAsksForTheBannerAd) {
    start(false);
    ASSERT_EQ(hostMessages.size(), 1u);
    EXPECT_THAT(hostMessages[0], ::testing::HasSubstr("\"showAdMob\""));
    EXPECT_EQ(shown(), nullptr);
}

struct VariantCase {
    const char* name;
    bool harder;
    int sortsToWin;
};
void PrintTo(const VariantCase& c, std::ostream* os) { *os << (c.harder ? "harder" : "ordinary"); }

class SortingVariants : public SortingTest, public ::testing::WithParamInterface<VariantCase> {};

TEST_P(SortingVariants, ThreeRightSortsWinOrFourAfterAWin) {
    const VariantCase c = GetParam();
    start(c.harder);
    untilTimerStarts();
    // A set, so a character that came round twice would leave its size short of sortsToWin.
    std::set<eng::Sprite*> seen;
    for (int i = 0; i < c.sortsToWin; ++i) {
        ASSERT_NE(shown(), nullptr) << "sort " << i + 1;
        EXPECT_EQ(shown()->getPosition(), kMiddle);
        seen.insert(shown());
        sortShown(true);
        EXPECT_FALSE(burstShown());
        frames(kExitFrames);
    }
    // Nobody is left to sort: the ordinary stage never shows the fourth one.
    EXPECT_EQ(shown(), nullptr);
    EXPECT_EQ(int(seen.size()), c.sortsToWin);
    EXPECT_EQ(effectCount("sound_RightSort.ogg"), c.sortsToWin);

    // Recognised at the tick after the last exit.
    frames(6);
    // The win is noticed at a tick and not at the swipe. The burst and the end of the walking
    // sound come first; the success sound has not been played yet.
    EXPECT_TRUE(burstShown());
    EXPECT_TRUE(stopped(ids(kWalkSound).back()));
    EXPECT_EQ(effectCount("sound_Success.ogg"), 0);
    frames(kEndDelayFrames);
    ASSERT_NE(result(), nullptr);
    EXPECT_EQ(result()->getZOrder(), 1000);
    EXPECT_EQ(ending(), Round::Result::Won);
    EXPECT_TRUE(prefs().wonLastTime[7]);
}

INSTANTIATE_TEST_SUITE_P(Variants, SortingVariants,
                         ::testing::Values(VariantCase{"Ordinary", false, 3}, VariantCase{"Harder", true, 4}),
                         CaseName());

TEST_F(SortingTest, WrongSortLosesAtTheNextTickWithTheFlies) {
    // Another stage's flag is set so the end can show it untouched, and start(true) sets this
    // stage's own so that its clearing can be seen.
    prefs().wonLastTime[4] = true;
    start(true);
    untilTimerStarts();
    untilTick(2);
    eng::Sprite* wrong = shown();
    const bool male = isMale(wrong);
    sortShown(false);
    // This sound comes with the swipe itself, while the loss and its flies wait for tick 3.
    EXPECT_EQ(effectCount("sound_WrongSort.ogg"), 1);
    EXPECT_FALSE(fliesShown());

    untilTick(3);
    EXPECT_TRUE(fliesShown());
    EXPECT_EQ(effectCount(kFailSound), 1);
    EXPECT_TRUE(stopped(ids(kWalkSound).back()));
    // Off the wrong side, walking no more.
    frames(30);
    float w = wrong->boundingBox().size.width;
    // The wrong side is left for a male and right for a female, and the exit stops one full width
    // outside the window: at -150 or 1174.
    EXPECT_NEAR(wrong->getPositionX(), male ? -w : 1024 + w, 0.01);
    EXPECT_EQ(wrong->numberOfRunningActions(), 0u);

    // 30 frames have passed since tick 3, so this stops one short of kEndDelayFrames, and the
    // single frame after it brings the result.
    frames(kEndDelayFrames - 31);
    EXPECT_EQ(result(), nullptr);
    frames(1);
    ASSERT_NE(result(), nullptr);
    EXPECT_EQ(result()->getZOrder(), 2000);
    EXPECT_FALSE(fliesShown());
    EXPECT_EQ(ending(), Round::Result::Lost);
    EXPECT_FALSE(prefs().wonLastTime[7]);
    EXPECT_TRUE(prefs().wonLastTime[4]);
}

TEST_F(SortingTest, WrongSortAfterTheThirtiethTickIsOvertakenByTheTimeOut) {
    start(false);
    untilTimerStarts();
    untilTick(StageLayer::kTicks);
    // The last tick has gone by, so the time-out ends the stage before the wrong sort is noticed:
    // no flies, no fail sound, and the result at 1000, not 2000.
    sortShown(false);
    frames(3);
    ASSERT_NE(result(), nullptr);
    EXPECT_EQ(result()->getZOrder(), 1000);
    EXPECT_FALSE(fliesShown());
    EXPECT_EQ(effectCount(kFailSound), 0);
    EXPECT_EQ(ending(), Round::Result::Lost);
}

TEST_F(SortingTest, RightSortJustBeforeTheTimeOutBringsNobodyAfterIt) {
    start(false);
    untilTimerStarts();
    untilTick(StageLayer::kTicks);
    eng::Sprite* sorted = shown();
    ASSERT_NE(sorted, nullptr);
    sortShown(true);
    frames(3);
    ASSERT_NE(result(), nullptr);
    // Taken once the result is up. The end of the sorted character's exit must not call in the
    // next one, so neither this count nor the empty screen may change in the frames after.
    int walks = effectCount(kWalkSound);
    EXPECT_TRUE(stopped(ids(kWalkSound).back()));
    frames(kExitFrames + 60);
    EXPECT_EQ(shown(), nullptr);
    EXPECT_FALSE(sorted->isVisible() && sorted->getPositionX() == kMiddle.x);
    EXPECT_EQ(effectCount(kWalkSound), walks);
}

TEST_F(SortingTest, NextCharacterNeedsANewTouch) {
    start(false);
    untilTimerStarts();
    eng::Sprite* first = shown();
    down(kMiddle);
    move(isMale(first) ? kRightPart : kLeftPart);
    frames(kExitFrames);
    eng::Sprite* second = shown();
    ASSERT_NE(second, nullptr);
    // The finger is still down but has done its sort. Passing over both sides shows that the
    // second character ignores it, whichever side it belongs on.
    move(kRightPart);
    move(kLeftPart);
    EXPECT_EQ(second->getPosition(), kMiddle);
    up(kMiddle);
    sortShown(true);
    EXPECT_NE(second->getPosition(), kMiddle);
}

struct SwipeCase {
    const char* name;
    eng::Vec2 start;
    std::vector<eng::Vec2> moves;
    int side;  // where the character goes: -1 left, 0 nowhere, 1 right
};
void PrintTo(const SwipeCase& c, std::ostream* os) { *os << c.name; }

class SortingSwipes : public SortingTest, public ::testing::WithParamInterface<SwipeCase> {};

TEST_P(SortingSwipes, OnlyWhereTheFingerIsOnTheCharacterCounts) {
    const SwipeCase& c = GetParam();
    start(true);
    untilTimerStarts();
    eng::Sprite* character = shown();
    down(c.start);
    for (eng::Vec2 p : c.moves) move(p);
    frames(30);
    float x = character->getPositionX();
    // The side is judged by place alone, so it does not matter whether the sort was right. A
    // character that left rests at -150 or 1174, outside 0..1024; one that was not swiped is still
    // at 512.
    EXPECT_EQ(x < 0 ? -1 : x > 1024 ? 1 : 0, c.side);
}

// The strip includes its edges: 474 and 550 do nothing, 473 and 551 sort. A touch may begin
// elsewhere and counts once it moves onto the character, as at x 460 or y 500; 620 and 400 miss
// the box on either side.
INSTANTIATE_TEST_SUITE_P(
    Points, SortingSwipes,
    ::testing::Values(SwipeCase{"MiddleStripEdges", kMiddle, {{474, 384}, {550, 384}, {512, 300}}, 0},
                      SwipeCase{"JustLeftOfTheStrip", kMiddle, {{473, 384}}, -1},
                      SwipeCase{"JustRightOfTheStrip", kMiddle, {{551, 384}}, 1},
                      SwipeCase{"EnteringFromTheLeft", {100, 384}, {{300, 384}, {460, 384}}, -1},
                      SwipeCase{"EnteringFromAbove", {560, 700}, {{560, 600}, {560, 500}}, 1},
                      SwipeCase{"BesideTheCharacter", kMiddle, {{620, 384}, {400, 384}}, 0}),
    CaseName());

TEST_F(SortingTest, ExitPointIsMappedOnceMoreOnAnotherWindow) {
    useScreen(1280, 720);
    start(true);
    untilTimerStarts();
    eng::Sprite* character = shown();
    ASSERT_EQ(character->getPosition(), (eng::Vec2{640, 360}));
    bool male = isMale(character);
    down(kMiddle);
    move(male ? kRightPart : kLeftPart);
    frames(30);
    // The exit is built from window values, then stretched once more.
    float w = character->boundingBox().size.width;
    // The exit is 1280 + w or -w before the second stretch, which multiplies x by 1280 / 1024 =
    // 1.25 and y by 720 / 768, so the middle height of 360 ends at 337.5.
    float exitX = male ? 1280 + w : -w;
    EXPECT_NEAR(character->getPositionX(), exitX * 1280 / 1024, 0.05);
    EXPECT_NEAR(character->getPositionY(), 360.0 * 720 / 768, 0.05);
}

}  // namespace
