// A button drawn smaller than a finger takes the touches within a finger's
// size around its picture, never over a neighbour's picture or nearer reach.
#include "EngineFixture.h"

using eng::RefPtr;
using eng::TouchPhase;

namespace {

// The reach is at least this long on each side and centred on the picture, so it extends 24 from
// the centre wherever the picture is smaller.
constexpr float kFinger = 48;

// The defaults let most rows give only place and size. Rotation is in degrees, and scale
// multiplies the size as drawn.
struct ItemSpec {
    eng::Vec2 at;
    eng::Size size;
    int priority = eng::kMenuHandlerPriority;
    float rotation = 0;
    float scale = 1;
};

class Owner : public eng::Layer {
public:
    eng::Node* clicked = nullptr;
    int clicks = 0;
    // The sender tells which item was hit; the count exposes a tap that activates two items.
    void click(eng::Node* sender) { clicked = sender, ++clicks; }
};

class PlainItem : public eng::MenuItem {};

}  // namespace

class FingerReachTest : public EngineTest {
public:
    RefPtr<Owner> owner{new Owner()};
    std::vector<RefPtr<PlainItem>> items;

    void SetUp() override {
        EngineTest::SetUp();
        owner->init();
        scene->addChild(owner);
    }
    // Each item in a menu of its own, so that neighbours in other menus count too.
    void build(const std::vector<ItemSpec>& specs) {
        for (const auto& s : specs) {
            RefPtr<PlainItem> item(new PlainItem());
            // A plain item has no picture of its own, so the content size stands for the picture's
            // size.
            item->setContentSize(s.size);
            item->setPosition(s.at);
            item->setRotation(s.rotation);
            item->setScale(s.scale);
            item->setTarget(owner.get(), &Owner::click);
            auto menu = eng::Menu::create({item});
            menu->setTouchPriority(s.priority);
            owner->addChild(menu);
            // Kept in the order of the specs, so that the index returned by tap matches the row's
            // `expected`.
            items.push_back(item);
        }
    }
    // The index of the item a tap at `p` activates, or -1.
    int tap(eng::Vec2 p) {
        owner->clicked = nullptr;
        owner->clicks = 0;
        auto& d = eng::Director::instance();
        // Both phases are queued before the step, so the whole tap is handled in one frame.
        d.queueTouch(TouchPhase::Began, 1, p);
        d.queueTouch(TouchPhase::Ended, 1, p);
        frames(1);
        EXPECT_LE(owner->clicks, 1);
        for (std::size_t i = 0; i < items.size(); ++i)
            if (owner->clicked == items[i].get()) return static_cast<int>(i);
        // Nothing was clicked, so `clicked` is still null and matched no item.
        return -1;
    }
};

TEST_F(FingerReachTest, ASmallButtonTakesTouchesAFingerWideAroundItsPicture) {
    struct Case {
        const char* what;
        std::vector<ItemSpec> specs;
        eng::Vec2 tap;
        int expected;
    };
    // For the 30x20 picture the reach runs from y 176 to 224: 177 hits, 175 misses. A side of 100
    // gains nothing, so x 253 lies beyond 250. Between two pictures the nearer wins: x 217 is 2
    // from the left one's edge at 215 and 4 from the right one's at 221. A reach that would cross
    // a screen edge is moved in whole, from -9..39 to 0..48, so x 46 hits. Turned by 30 degrees,
    // (15, 15) lies 20.5 along the picture's own axis, inside 24, and (19, 19) lies 26, outside.
    // Priority -200 outranks even a touch on the other's picture.
    const Case cases[] = {
        {"just below a 30x20 picture", {{{200, 200}, {30, 20}}}, {200, 177}, 0},
        {"just right of it", {{{200, 200}, {30, 20}}}, {222, 200}, 0},
        {"beyond the finger's size", {{{200, 200}, {30, 20}}}, {200, 175}, -1},
        {"beside the long side of a wide picture", {{{200, 200}, {100, 20}}}, {253, 200}, -1},
        {"below a wide picture", {{{200, 200}, {100, 20}}}, {240, 178}, 0},
        {"a picture drawn at half its size",
         {{{200, 200}, {60, 40}, eng::kMenuHandlerPriority, 0, 0.5f}},
         {200, 177},
         0},
        {"a picture already a finger wide", {{{200, 200}, {60, 60}}}, {200, 169}, -1},
        {"nearer the left of two", {{{200, 200}, {30, 30}}, {{236, 200}, {30, 30}}}, {217, 200}, 0},
        {"nearer the right of two", {{{200, 200}, {30, 30}}, {{236, 200}, {30, 30}}}, {220, 200}, 1},
        {"on the right picture, within the left's reach",
         {{{200, 200}, {30, 30}}, {{236, 200}, {30, 30}}},
         {222, 200},
         1},
        {"moved in off the left edge", {{{15, 384}, {30, 30}}}, {46, 384}, 0},
        {"moved in off the top edge", {{{500, 753}, {30, 30}}}, {500, 721}, 0},
        {"below a picture turned 5 degrees", {{{200, 200}, {30, 30}, eng::kMenuHandlerPriority, 5}}, {208, 178}, 0},
        {"off a turned picture, in its reach", {{{200, 200}, {30, 30}, eng::kMenuHandlerPriority, 30}}, {215, 215}, 0},
        {"in a turned picture's box, beyond its reach",
         {{{200, 200}, {30, 30}, eng::kMenuHandlerPriority, 30}},
         {219, 219},
         -1},
        {"a dialog's button over one beneath it",
         {{{200, 200}, {30, 30}, -200}, {{236, 200}, {30, 30}}},
         {222, 200},
         0},
    };
    eng::Director::instance().setFingerSize(kFinger);
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // Earlier menus must leave the scene, or their buttons could take this tap; the list is
        // emptied with them so that indices start at 0 again.
        owner->removeAllChildren();
        items.clear();
        build(c.specs);
        EXPECT_EQ(tap(c.tap), c.expected);
    }
}

TEST_F(FingerReachTest, WithoutAFingerSizeOnlyThePictureTakesTouches) {
    build({{{200, 200}, {30, 20}}, {{15, 384}, {30, 30}}});
    // No finger size has been set since the reset, so the picture's own edges count: y from 190 to
    // 210 for the first, x up to 30 for the second.
    EXPECT_EQ(tap({200, 209}), 0);
    EXPECT_EQ(tap({200, 189}), -1);
    EXPECT_EQ(tap({31, 384}), -1);
}

TEST_F(FingerReachTest, AFingerSlidingWithinTheReachKeepsTheButton) {
    build({{{200, 200}, {30, 20}}});
    // Set after the button is built, so the reach has to follow the size in force when the touch
    // comes.
    eng::Director::instance().setFingerSize(kFinger);
    auto& d = eng::Director::instance();
    d.queueTouch(TouchPhase::Began, 1, {200, 200});
    // 20 below the centre is off the picture, which ends at 10, but within the reach of 24.
    d.queueTouch(TouchPhase::Moved, 1, {200, 180});
    frames(1);
    EXPECT_TRUE(items[0]->isSelected());
    // 30 below the centre is beyond the reach, so the button lets go, and lifting the finger there
    // must not click.
    d.queueTouch(TouchPhase::Moved, 1, {200, 170});
    frames(1);
    EXPECT_FALSE(items[0]->isSelected());
    d.queueTouch(TouchPhase::Ended, 1, {200, 170});
    frames(1);
    EXPECT_EQ(owner->clicks, 0);
}
