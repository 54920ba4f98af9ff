// The main menu in this process: what a tap on each item does, in which order,
// and what the switches show.
#include <gmock/gmock.h>

#include "CaseName.h"
#include "SceneHarness.h"
#include "bridge/HostBridge.h"
#include "fx/SoundsMenuItem.h"
#include "menus/ExitDialouge.h"
#include "menus/FeedBackDialoge.h"
#include "menus/MainMenuScene.h"
#include "minigames/Scene1Layer.h"
#include "state/GameConf.h"

using ::testing::ElementsAre;
using ::testing::IsEmpty;

namespace {

// Points in the menu's own coordinates; they have to follow the items if the layout changes.
constexpr eng::Vec2 kPlay{520, 280}, kFeedback{170, 445}, kMoreGames{170, 345}, kExit{170, 125};
constexpr eng::Vec2 kSound{850, 680}, kMusic{940, 680};

class MainMenuTest : public SceneHarness {
protected:
    explicit MainMenuTest(std::map<std::string, eng::Size> pictureSizes = {}) : SceneHarness(std::move(pictureSizes)) {}
    // Entering the menu already starts music and sends two ad messages. One frame runs and then
    // both records are cleared, so a test sees only what its own taps cause. The test of entering
    // runs the scene itself for that reason.
    MainMenuScene* start() {
        menu = runScene<MainMenuScene>();
        frames(1);
        hostMessages.clear();
        eng::AudioEngine::instance().clearEvents();
        return menu;
    }
    // Whichever dialog is open, or null when neither is.
    eng::Layer* dialog() const {
        if (auto* exit = find<ExitDialouge>(menu)) return exit;
        return find<FeedBackDialoge>(menu);
    }
    SoundsMenuItem* switchTagged(int tag) const {
        return dynamic_cast<SoundsMenuItem*>(find<eng::Menu>(menu)->getChildByTag(tag));
    }
    // Both pictures are checked, so a switch showing the two at once does not pass as on.
    static bool showsOn(const SoundsMenuItem* item) {
        return item->getNormalImage()->isVisible() && !item->getSelectedImage()->isVisible();
    }

    MainMenuScene* menu = nullptr;
};

TEST_F(MainMenuTest, EnteringPlaysTheMenuMusicAndAsksForTheBannerAds) {
    runScene<MainMenuScene>();
    EXPECT_THAT(musicStarted(), ElementsAre("sound_MainMenu.ogg"));
    EXPECT_THAT(hostMethods(), ElementsAre("showAdMob", "showHeyzapp"));
}

TEST_F(MainMenuTest, PlayClicksAndStartsHandWashing) {
    start();
    tap(kPlay);
    EXPECT_THAT(effects(), ElementsAre("sound_ButtonClick.ogg"));
    // The tap has replaced the scene, so the stage is looked for in the running layer and not
    // below the menu.
    EXPECT_NE(runningLayerAs<Scene1Layer>(), nullptr);
    EXPECT_THAT(hostMethods(), IsEmpty());
}

TEST_F(MainMenuTest, ExitAsksForTheInterstitialBeforeTheDialogOpens) {
    start();
    std::vector<bool> dialogOpenWhenSent;
    // Takes the place of the harness's receiver to note, at the moment of each message, whether a
    // dialog is open. It still fills hostMessages, which hostMethods() reads below.
    HostBridge::setReceiver([&](const std::string& json) {
        hostMessages.push_back(json);
        dialogOpenWhenSent.push_back(dialog() != nullptr);
    });
    tap(kExit);
    EXPECT_THAT(hostMethods(), ElementsAre("showAdMobInterstitial"));
    // One entry, false: the request went out while the dialog was still closed, although the same
    // tap has opened it by the next check.
    EXPECT_THAT(dialogOpenWhenSent, ElementsAre(false));
    ASSERT_NE(find<ExitDialouge>(menu), nullptr);
    EXPECT_EQ(find<ExitDialouge>(menu)->getZOrder(), 128);
    EXPECT_THAT(effects(), ElementsAre("sound_ButtonClick.ogg"));
}

TEST_F(MainMenuTest, FeedbackOpensItsDialogAndSendsNothing) {
    start();
    tap(kFeedback);
    ASSERT_NE(find<FeedBackDialoge>(menu), nullptr);
    EXPECT_EQ(find<FeedBackDialoge>(menu)->getZOrder(), 128);
    EXPECT_THAT(hostMethods(), IsEmpty());
    // The menu below is out of reach while the dialog is open.
    tap(kExit);
    // Exit would have asked for the interstitial and this item would have sent openUrl, so an
    // empty list shows that neither tap got through.
    tap(kMoreGames);
    EXPECT_EQ(find<ExitDialouge>(menu), nullptr);
    EXPECT_THAT(hostMethods(), IsEmpty());
}

TEST_F(MainMenuTest, MoreGamesOpensThePublishersListInTheStore) {
    start();
    tap(kMoreGames);
    // The expected text is built with the bridge's own functions, so this fixes the message and
    // its link source but not the link's wording.
    EXPECT_THAT(hostMessages,
                ElementsAre(HostBridge::toJson({"openUrl", {{{"url", HostBridge::publisherAppsUrl()}}}})));
    EXPECT_EQ(dialog(), nullptr);
}

TEST_F(MainMenuTest, TheDecorationKeepsMovingBehindADialog) {
    start();
    tap(kFeedback);
    eng::Sprite* logo = sprite(menu, "mm_logo.png");
    float before = logo->getScaleX();
    frames(12);
    EXPECT_NE(logo->getScaleX(), before);
}

struct SwitchCase {
    const char* name;
    bool soundOn, musicOn;
};

class Switches : public MainMenuTest, public ::testing::WithParamInterface<SwitchCase> {};

TEST_P(Switches, ShowTheSettingsAndFlipThemWithoutTheMenuClick) {
    const SwitchCase c = GetParam();
    // The settings are given before start(), because the switches must show them from the
    // beginning.
    GameConf::sharedConfigurations()->soundOn = c.soundOn;
    GameConf::sharedConfigurations()->musicOn = c.musicOn;
    start();
    EXPECT_EQ(showsOn(switchTagged(7)), c.soundOn);
    EXPECT_EQ(showsOn(switchTagged(8)), c.musicOn);
    tap(kSound);
    tap(kMusic);
    EXPECT_EQ(showsOn(switchTagged(7)), !c.soundOn);
    EXPECT_EQ(showsOn(switchTagged(8)), !c.musicOn);
    // The old value is passed as the default, so a setting that was never stored reads as
    // unchanged and fails. With sound on at first, the default is true and only a stored false
    // passes.
    EXPECT_EQ(eng::UserDefault::instance().getBoolForKey("key_sound", c.soundOn), !c.soundOn);
    EXPECT_EQ(eng::UserDefault::instance().getBoolForKey("key_music", c.musicOn), !c.musicOn);
    EXPECT_THAT(effects(), IsEmpty());
}

INSTANTIATE_TEST_SUITE_P(Settings, Switches,
                         ::testing::Values(SwitchCase{"BothOn", true, true}, SwitchCase{"MusicOnly", false, true},
                                           SwitchCase{"SoundOnly", true, false}, SwitchCase{"BothOff", false, false}),
                         CaseName());

// On a large phone held sideways the 1024-point menu is 520 CSS px wide, so a
// 48 CSS px finger spans 94.5 points and a tap 22 CSS px below a switch's
// middle lies just off its picture. The switches swing: every such tap, at
// every turn of the swing, flips that switch alone (the switches are drawn
// at their pictures' own 80 points).
class PhoneMainMenuTest : public MainMenuTest {
protected:
    // The 80-point size matters: at rest a picture reaches 40 points below its middle, so a tap 43
    // below misses it by 3.
    PhoneMainMenuTest()
        : MainMenuTest({{"btnSound1.png", {80, 80}},
                        {"btnSound2.png", {80, 80}},
                        {"btnMusic1.png", {80, 80}},
                        {"btnMusic2.png", {80, 80}}}) {}
};

TEST_F(PhoneMainMenuTest, ATapJustBelowASwingingSwitchFlipsItAlone) {
    // This gives about 94.5 points, or 47 to each side of the tap, enough to reach a switch from
    // 43 below its middle. A finger on the music switch at x 940 also spans down to about 893,
    // close to the sound picture's edge at 890, so a swing can bring the wrong switch within
    // reach.
    eng::Director::instance().setFingerSize(48 * 1024 / 520.f);
    start();
    const eng::Vec2 below{0, -43};
    for (int turn = 0; turn < 40; ++turn) {
        SCOPED_TRACE(turn);
        // Read anew on each turn, since both switches are flipped once per turn and so start the
        // next one the other way round.
        const bool sound = showsOn(switchTagged(7)), music = showsOn(switchTagged(8));
        tap(kMusic + below);
        EXPECT_EQ(showsOn(switchTagged(7)), sound);
        EXPECT_EQ(showsOn(switchTagged(8)), !music);
        tap(kSound + below);
        EXPECT_EQ(showsOn(switchTagged(7)), !sound);
        EXPECT_EQ(showsOn(switchTagged(8)), !music);
        // Moves the swing on between turns, so that the taps meet the switches at different
        // angles.
        frames(3);
    }
}

}  // namespace
