// The three modal dialogs in this process, opened over a layer with a timer,
// a button and touches of its own.
#include <gmock/gmock.h>

#include "CaseName.h"
#include "SceneHarness.h"
#include "bridge/HostBridge.h"
#include "menus/ExitDialouge.h"
#include "menus/FeedBackDialoge.h"
#include "menus/RateUsDialouge.h"
#include "state/GameConf.h"

using ::testing::ElementsAre;
using ::testing::IsEmpty;

namespace {

// The screen a dialog opens over: it ticks, has a button at (100, 700) and
// takes every touch that reaches it.
class Opener : public eng::Layer {
public:
    static eng::RefPtr<Opener> create() {
        eng::RefPtr<Opener> layer(new Opener());
        layer->init();
        return layer;
    }
    bool init() override {
        eng::Layer::init();
        auto button = eng::MenuItemImage::create("btnPlay1.png", "btnPlay2.png", this, &Opener::pressed);
        button->setPosition(100, 700);
        auto menu = eng::Menu::create({button});
        menu->setPosition(0, 0);
        addChild(menu);
        setTouchEnabled(true);
        schedule(&Opener::tick, 0);
        return true;
    }
    // Taking the touch and counting it makes the counter a leak detector: if it is still 0 after a
    // tap, something above the layer took the touch first.
    bool touchBegan(eng::Touch*) override {
        ++touches;
        return true;
    }
    void tick(float) { ++ticks; }
    void pressed(eng::Node*) { ++presses; }
    int ticks = 0, touches = 0, presses = 0;
};

// Pairs each message with the state of the screen at the moment it left. After a tap both the
// message and the closing are over, so their order could not be told from the end state.
struct Sent {
    std::string json;
    bool dialogOpen;  // the dialog was still on the screen when the message left
};

class DialogTest : public SceneHarness {
protected:
    void SetUp() override {
        SceneHarness::SetUp();
        auto scene = eng::Scene::create();
        opener = Opener::create();
        scene->addChild(opener);
        run(scene);
        // The lookup runs inside the receiver, once per message, so it needs the opener to be set
        // before the first message leaves. It is created a few lines up for that reason.
        HostBridge::setReceiver([this](const std::string& json) {
            sent.push_back({json, opener->getChildByTag(kDialogTag) != nullptr});
        });
    }
    template <class D>
    D* open() {
        // The local reference ends with this method, so the returned pointer relies on the
        // opener's hold on its child. Once the dialog has closed itself the pointer must not be
        // used. The z order of 128 puts the dialog above the opener's own menu, which is added
        // without one.
        auto dialog = D::create();
        opener->addChild(dialog, 128, kDialogTag);
        return dialog.get();
    }
    // Goes by the opener's children and not by visibility: a dialog that merely hid itself would
    // still count as open.
    bool dialogOpen() const { return opener->getChildByTag(kDialogTag) != nullptr; }
    // Expected texts come from the same toJson the bridge offers, so the tests compare method and
    // arguments and do not depend on how the JSON is laid out.
    static std::string json(const std::string& method) { return HostBridge::toJson({method, std::nullopt}); }
    std::vector<std::string> sentJson() const {
        std::vector<std::string> out;
        for (const auto& s : sent) out.push_back(s.json);
        return out;
    }

    // Must differ from the tag of any other child of the opener, or dialogOpen() would find the
    // wrong node.
    static constexpr int kDialogTag = 4242;
    eng::RefPtr<Opener> opener;
    std::vector<Sent> sent;
};

// Points are in the 1024 x 768 design space. The layout test doubles them for its 2048 x 1536
// screen: Exit's first button at (410, 230) is expected at (820, 460).
struct Look {
    const char* name;
    std::function<eng::RefPtr<eng::Layer>()> create;
    const char* panel;
    eng::Vec2 first, second;  // design points of the buttons tagged 1 and 2
};

class DialogLooks : public DialogTest, public ::testing::WithParamInterface<Look> {};

TEST_P(DialogLooks, PanelAtTheCentreAndTwoTaggedButtonsInAMenuAboveIt) {
    // Set before the dialog is made, because position and scale are read straight after create(),
    // with no frame run and no parent. 2048 / 1024 and 1536 / 768 both give the factor 2 used
    // below.
    useScreen(2048, 1536);
    const Look& look = GetParam();
    auto dialog = look.create();
    ASSERT_TRUE(dialog);
    eng::Sprite* panel = nullptr;
    eng::Menu* menu = nullptr;
    // Finds the parts by type, since neither carries a known tag here. With several sprites the
    // last one would be kept, so a second sprite added directly to a dialog can change which one
    // is checked.
    for (const auto& child : dialog->getChildren()) {
        if (auto* s = dynamic_cast<eng::Sprite*>(child.get())) panel = s;
        if (auto* m = dynamic_cast<eng::Menu*>(child.get())) menu = m;
    }
    ASSERT_NE(panel, nullptr);
    ASSERT_NE(menu, nullptr);
    EXPECT_EQ(panel->getTexture()->name(), look.panel);
    EXPECT_TRUE(near(panel->getPosition(), {1024, 768}));
    EXPECT_EQ(panel->getZOrder(), 1);
    EXPECT_FLOAT_EQ(panel->getScaleX(), 2);
    EXPECT_EQ(menu->getZOrder(), 2);
    ASSERT_NE(menu->getChildByTag(1), nullptr);
    ASSERT_NE(menu->getChildByTag(2), nullptr);
    EXPECT_TRUE(near(menu->getChildByTag(1)->getPosition(), look.first * 2));
    EXPECT_TRUE(near(menu->getChildByTag(2)->getPosition(), look.second * 2));
    EXPECT_FLOAT_EQ(menu->getChildByTag(1)->getScaleY(), 2);
}

TEST_P(DialogLooks, DimsTheGameBehindAtEveryWindowSize) {
    const Look& look = GetParam();
    // Two screens share the 4:3 shape of the design, one is wider and one is upright, so a
    // backdrop sized for the design shape alone would leave strips uncovered.
    for (eng::Size screen : {eng::Size{1024, 768}, eng::Size{1280, 720}, eng::Size{800, 1280}, eng::Size{2048, 1536}}) {
        SCOPED_TRACE(std::to_string(int(screen.width)) + "x" + std::to_string(int(screen.height)));
        useScreen(screen.width, screen.height);
        auto dialog = look.create();
        ASSERT_TRUE(dialog);
        EXPECT_TRUE(dimsTheWindowUnder(dialog.get(), look.panel));
    }
}

// Each lambda converts its own dialog type to a plain layer reference, so one function type serves
// all three classes.
INSTANTIATE_TEST_SUITE_P(Dialogs, DialogLooks,
                         ::testing::Values(Look{"Exit",
                                                [] { return eng::RefPtr<eng::Layer>(ExitDialouge::create()); },
                                                "EXIT.png",
                                                {410, 230},
                                                {630, 230}},
                                           Look{"Feedback",
                                                [] { return eng::RefPtr<eng::Layer>(FeedBackDialoge::create()); },
                                                "Feedback.png",
                                                {512, 250},
                                                {810, 540}},
                                           Look{"RateUs",
                                                [] { return eng::RefPtr<eng::Layer>(RateUsDialouge::create()); },
                                                "RATE-US.png",
                                                {404, 250},
                                                {630, 250}}),
                         CaseName());

TEST_F(DialogTest, WhileOpenItTakesEveryTouchThatMissesItsButtons) {
    open<FeedBackDialoge>();
    frames(1);
    // The first point is the opener's own button, the others are two corners and the centre. A
    // leak would show up in presses for the first and in touches for the rest.
    for (eng::Vec2 p : {eng::Vec2{100, 700}, eng::Vec2{5, 5}, eng::Vec2{512, 384}, eng::Vec2{1000, 760}}) tap(p);
    EXPECT_EQ(opener->presses, 0);
    EXPECT_EQ(opener->touches, 0);
    EXPECT_TRUE(dialogOpen());
    EXPECT_THAT(sent, IsEmpty());
}

TEST_F(DialogTest, PausesItsOpenersOwnTimersButNotTheOpenersChildren) {
    auto spinner = eng::Node::create();
    opener->addChild(spinner);
    // One turn a second: the 30 frames below are half a second, or 180 degrees, so the angle
    // cannot have come round to its old value.
    spinner->runAction(eng::RepeatForever::create(eng::RotateBy::create(1, 360)));
    open<FeedBackDialoge>();
    // Read after opening and before any frame runs, so even a single further tick would make the
    // comparison fail.
    int ticksWhenOpened = opener->ticks;
    float angle = spinner->getRotation();
    frames(30);
    EXPECT_EQ(opener->ticks, ticksWhenOpened);
    EXPECT_NE(spinner->getRotation(), angle);

    tap({810, 540});  // close
    EXPECT_FALSE(dialogOpen());
    frames(5);
    EXPECT_GT(opener->ticks, ticksWhenOpened);
}

TEST_F(DialogTest, OnceClosedItNoLongerTakesTouches) {
    open<FeedBackDialoge>();
    frames(1);
    tap({810, 540});
    // Lands on the opener's button, whose menu takes it, so it adds a press and no touch. The next
    // tap misses the button and adds the one touch.
    tap({100, 700});
    tap({512, 384});
    EXPECT_EQ(opener->presses, 1);
    EXPECT_EQ(opener->touches, 1);
}

TEST_F(DialogTest, FeedbackOpensTheHostsScreenOnlyAfterTheDialogHasGone) {
    open<FeedBackDialoge>();
    frames(1);
    tap({512, 250});
    EXPECT_FALSE(dialogOpen());
    ASSERT_EQ(sent.size(), 1u);
    EXPECT_EQ(sent[0].json, json("showFeedbackMenu"));
    // The dialog must remove itself first and send second. Swapping the two steps would still
    // close it and send the same text; only this flag would notice.
    EXPECT_FALSE(sent[0].dialogOpen);
    EXPECT_EQ(opener->presses, 0);
}

TEST_F(DialogTest, CloseButtonsCloseAndSendNothing) {
    const std::pair<std::function<void()>, eng::Vec2> closers[] = {
        {[this] { open<FeedBackDialoge>(); }, {810, 540}},
        {[this] { open<RateUsDialouge>(); }, {630, 250}},
        {[this] { open<ExitDialouge>(); }, {630, 230}},
    };
    // All three dialogs use the same tag, so each has to be gone before the next opens, or
    // dialogOpen() would report the one left behind.
    for (const auto& [openIt, button] : closers) {
        openIt();
        frames(1);
        tap(button);
        EXPECT_FALSE(dialogOpen()) << "the button at " << button.x << ", " << button.y;
    }
    EXPECT_THAT(sent, IsEmpty());
    // The second button of the rating dialog must leave the app unrated and that of the exit
    // dialog must not end the application. The three clicks are one for each dialog.
    EXPECT_FALSE(GameConf::sharedConfigurations()->isAppRated());
    EXPECT_FALSE(eng::Director::instance().hasEnded());
    EXPECT_EQ(effectCount("ButtonClick.ogg"), 3);
}

TEST_F(DialogTest, RateNowOpensTheStorePageWhileOpenThenClosesAndMarksTheAppRated) {
    open<RateUsDialouge>();
    frames(1);
    tap({404, 250});
    ASSERT_EQ(sent.size(), 1u);
    EXPECT_EQ(sent[0].json, HostBridge::toJson({"openUrl", {{{"url", HostBridge::appStoreUrl()}}}}));
    // The reverse of the feedback dialog: here the message leaves first and the dialog closes
    // afterwards.
    EXPECT_TRUE(sent[0].dialogOpen);
    EXPECT_FALSE(dialogOpen());
    EXPECT_TRUE(GameConf::sharedConfigurations()->isAppRated());
    // The flag is checked twice, in the shared configuration and in the stored settings, because
    // updating one alone would not satisfy both.
    EXPECT_TRUE(eng::UserDefault::instance().getBoolForKey("APP_RATE_STATUS"));
}

TEST_F(DialogTest, ExitYesEndsTheApplicationWithTheDialogStillOpen) {
    open<ExitDialouge>();
    frames(1);
    tap({410, 230});
    EXPECT_TRUE(eng::Director::instance().hasEnded());
    // This button only ends the director; unlike the others it does not remove the dialog.
    EXPECT_TRUE(dialogOpen());
    EXPECT_THAT(sent, IsEmpty());
    EXPECT_THAT(effects(), ElementsAre("ButtonClick.ogg"));
}

TEST_F(DialogTest, WithSoundOffTheButtonsWorkSilently) {
    GameConf::sharedConfigurations()->soundOn = false;
    open<FeedBackDialoge>();
    frames(1);
    tap({512, 250});
    // Switched back on before the checks, as the configuration is a shared object. The tap has
    // already happened, so this cannot alter the recorded effects.
    GameConf::sharedConfigurations()->soundOn = true;
    EXPECT_FALSE(dialogOpen());
    EXPECT_THAT(sentJson(), ElementsAre(json("showFeedbackMenu")));
    EXPECT_THAT(effects(), IsEmpty());
}

}  // namespace
