/*
 * Drives a two-item menu with made-up touches and checks which item's callback runs and which item
 * shows as selected. Touches are queued on the director and take effect when frames() runs, so a
 * test that reads the state between two touches runs a frame after each of them. A click goes from
 * the item to the Owner layer, which appends the sender to the list that the tests compare.
 */
#include "EngineFixture.h"

using eng::RefPtr;
using eng::TouchPhase;

namespace {

// A plain 100x50 item (menus only need its size and callback).
class TestItem : public eng::MenuItem {
public:
    static RefPtr<TestItem> make(eng::Vec2 at) {
        RefPtr<TestItem> item(new TestItem());
        item->setContentSize({100, 50});
        item->setPosition(at);
        return item;
    }
};

class Owner : public eng::Layer {
public:
    // Plain pointers, compared for identity only; the fixture's RefPtr members keep the items
    // alive.
    std::vector<eng::Node*> clicked;
    void click(eng::Node* sender) { clicked.push_back(sender); }
};

}  // namespace

class MenuTest : public EngineTest {
public:
    // These members are public because the lambdas in the hidden-and-disabled test reach them
    // through a MenuTest&, which C++ refuses for protected members even inside a derived test
    // class.
    RefPtr<Owner> owner{new Owner()};
    RefPtr<TestItem> left = TestItem::make({200, 200});
    RefPtr<TestItem> right = TestItem::make({600, 200});
    RefPtr<eng::Menu> menu;

    void SetUp() override {
        EngineTest::SetUp();
        owner->init();
        left->setTarget(owner.get(), &Owner::click);
        right->setTarget(owner.get(), &Owner::click);
        menu = eng::Menu::create({left, right});
        owner->addChild(menu);
        scene->addChild(owner);
    }
    // Queues the whole gesture before a single frame, so the selection between its touches cannot
    // be observed; tests that need it queue their touches themselves.
    void press(eng::Vec2 from, eng::Vec2 to) {
        auto& d = eng::Director::instance();
        d.queueTouch(TouchPhase::Began, 1, from);
        d.queueTouch(TouchPhase::Moved, 1, to);
        d.queueTouch(TouchPhase::Ended, 1, to);
        frames(1);
    }
};

TEST_F(MenuTest, ActivatesTheItemOnWhichTheTouchEnds) {
    press({200, 200}, {610, 210});
    EXPECT_EQ(owner->clicked, (std::vector<eng::Node*>{right.get()}));
}

// Two downs and one up (a lost up) once left the menu captured for good.
TEST_F(MenuTest, LostUpEndsTheOldTouchWhereItWasAndTheMenuStaysAlive) {
    auto& d = eng::Director::instance();
    d.queueTouch(TouchPhase::Began, 1, {200, 200});
    // The same touch id goes down again with no Ended between. The stale touch is ended at its
    // last place, (200, 200), which is why left comes before right in the expected list.
    d.queueTouch(TouchPhase::Began, 1, {600, 200});
    d.queueTouch(TouchPhase::Ended, 1, {600, 200});
    frames(1);
    EXPECT_EQ(owner->clicked, (std::vector<eng::Node*>{left.get(), right.get()}));
    press({200, 200}, {200, 200});
    EXPECT_EQ(owner->clicked.size(), 3u);
}

TEST_F(MenuTest, TouchEndingOffEveryItemActivatesNothing) {
    press({200, 200}, {400, 400});
    EXPECT_TRUE(owner->clicked.empty());
}

TEST_F(MenuTest, WithoutMovesActivatesOnlyTheItemUnderTheTouchsEnd) {
    struct Case {
        eng::Vec2 began, ended;
        std::vector<TestItem*> clicked;
    };
    // With no Moved queued, the item has to be found again from the Ended position; otherwise the
    // second case would click left, the item selected at Began.
    const Case cases[] = {
        {{200, 200}, {210, 190}, {left.get()}},
        {{200, 200}, {610, 210}, {right.get()}},
        {{200, 200}, {400, 400}, {}},
    };
    for (const auto& c : cases) {
        owner->clicked.clear();
        auto& d = eng::Director::instance();
        d.queueTouch(TouchPhase::Began, 1, c.began);
        frames(1);
        d.queueTouch(TouchPhase::Ended, 1, c.ended);
        frames(1);
        // Built from iterators because a vector of TestItem* does not convert to a vector of
        // Node*.
        EXPECT_EQ(owner->clicked, std::vector<eng::Node*>(c.clicked.begin(), c.clicked.end()))
            << "ended at (" << c.ended.x << ", " << c.ended.y << ")";
        EXPECT_FALSE(left->isSelected() || right->isSelected());
    }
}

TEST_F(MenuTest, ShowsTheItemUnderTheFingerAsSelected) {
    auto& d = eng::Director::instance();
    d.queueTouch(TouchPhase::Began, 1, {200, 200});
    frames(1);
    EXPECT_TRUE(left->isSelected());
    d.queueTouch(TouchPhase::Moved, 1, {600, 200});
    frames(1);
    EXPECT_FALSE(left->isSelected());
    EXPECT_TRUE(right->isSelected());
}

TEST_F(MenuTest, IgnoresHiddenMenusHiddenParentsAndDisabledItems) {
    struct Case {
        const char* what;
        std::function<void(MenuTest&)> apply;
    };
    const Case cases[] = {
        {"hidden menu", [](MenuTest& t) { t.menu->setVisible(false); }},
        {"hidden parent", [](MenuTest& t) { t.owner->setVisible(false); }},
        {"disabled item", [](MenuTest& t) { t.left->setEnabled(false); }},
        {"hidden item", [](MenuTest& t) { t.left->setVisible(false); }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // The cases share one fixture, so all four switches are turned back on first and each case
        // has just its own one off.
        menu->setVisible(true);
        owner->setVisible(true);
        left->setEnabled(true);
        left->setVisible(true);
        c.apply(*this);
        owner->clicked.clear();
        press({200, 200}, {200, 200});
        EXPECT_TRUE(owner->clicked.empty());
    }
}

TEST_F(MenuTest, MenuTakesTouchesBeforeLayersAtDefaultPriority) {
    struct Grabber : eng::Layer {
        int began = 0;
        bool touchBegan(eng::Touch*) override { return ++began, true; }
    };
    RefPtr<Grabber> g(new Grabber());
    g->init();
    // Added after the owner and answering true to every touch, so began staying 0 shows that the
    // menu was asked first.
    scene->addChild(g);
    g->setTouchEnabled(true);
    press({200, 200}, {200, 200});
    EXPECT_EQ(owner->clicked.size(), 1u);
    EXPECT_EQ(g->began, 0);
    press({900, 700}, {900, 700});  // on no item: the layer gets it
    EXPECT_EQ(g->began, 1);
}
