// The grown-ups' gate in this process, over the real main menu and behind the
// desktop's host layer: what a tap on More Games brings up, the right and the
// wrong answer, the way back, the pause after a wrong answer, the screen below
// kept from every touch, and a child tapping at random.
#include <gmock/gmock.h>

#include <algorithm>
#include <random>
#include <set>
#include <sstream>

#include "CaseName.h"
#include "HostLayer.h"
#include "SceneHarness.h"
#include "TestFiles.h"
#include "bridge/HostBridge.h"
#include "gate/GrownUpsGate.h"
#include "gate/LinkInFront.h"
#include "menus/Dialog.h"
#include "menus/MainMenuScene.h"
#include "minigames/Scene1Layer.h"
#include "state/GameConf.h"

using ::testing::ElementsAre;
using ::testing::HasSubstr;
using ::testing::IsEmpty;

namespace {

constexpr eng::Vec2 kMoreGames{170, 345}, kPlay{520, 280}, kFeedback{170, 445}, kExit{170, 125}, kMusic{940, 680};

class GateTest : public SceneHarness {
protected:
    GateTest()
        : SceneHarness({{"gate_panel.png", {780, 620}},
                        {"gate_back-1.png", {230, 80}},
                        {"gate_back-2.png", {230, 80}},
                        {"gate_key0-1.png", {104, 104}},
                        {"gate_key1-1.png", {104, 104}},
                        {"gate_key2-1.png", {104, 104}},
                        {"gate_key3-1.png", {104, 104}},
                        {"gate_key4-1.png", {104, 104}},
                        {"gate_key5-1.png", {104, 104}},
                        {"gate_key6-1.png", {104, 104}},
                        {"gate_key7-1.png", {104, 104}},
                        {"gate_key8-1.png", {104, 104}},
                        {"gate_key9-1.png", {104, 104}}}) {}

    void SetUp() override {
        SceneHarness::SetUp();
        hostLog.open(folder.file("host.log"));
        linkLog.open(folder.file("link.log"));
        host = std::make_unique<HostLayer>(hostLog, linkLog, true, diagnostics, [this](const std::string& url) {
            opened.push_back(url);
            return true;
        });
        HostBridge::setReceiver([this](const std::string& json) {
            hostMessages.push_back(json);
            host->receive(json);
        });
        runScene<MainMenuScene>();
        frames(1);
    }
    void TearDown() override {
        SceneHarness::TearDown();
        GrownUpsGate::reset();
        linkInFront::reset();
    }
    int musicEvents(eng::AudioEvent::Kind kind) const {
        return int(std::count_if(audio().begin(), audio().end(), [kind](const auto& e) { return e.kind == kind; }));
    }

    static GrownUpsGate* gate() { return GrownUpsGate::shown(); }
    // Where the gate's button with this tag is (a digit, or kBackTag), found in the scene as a player sees it.
    static eng::Vec2 button(int tag) {
        for (const auto& child : gate()->getChildren()) {
            auto* menu = dynamic_cast<eng::Menu*>(child.get());
            if (!menu || !menu->isVisible()) continue;
            for (const auto& item : menu->getChildren()) {
                if (item->getTag() != tag) continue;
                eng::Rect box = item->boundingBox();
                return menu->convertToWorldSpace({box.getMidX(), box.getMidY()});
            }
        }
        ADD_FAILURE() << "no button " << tag << " shown";
        return {-1, -1};
    }
    void enter(std::array<int, GateQuestion::kDigits> digits) {
        for (int digit : digits) tap(button(digit));
    }
    void enterWrongly() {
        auto digits = gate()->question().digits;
        digits[GateQuestion::kDigits - 1] = (digits.back() + 1) % 10;
        enter(digits);
    }
    std::string openUrlToPublisher() const {
        return HostBridge::toJson({"openUrl", {{{"url", HostBridge::publisherAppsUrl()}}}});
    }

    TempDir folder;
    LineFile hostLog, linkLog;
    std::ostringstream diagnostics;
    std::unique_ptr<HostLayer> host;
    std::vector<std::string> opened;
};

TEST_F(GateTest, MoreGamesShowsTheGateOverEverythingAndOpensNothing) {
    tap(kMoreGames);
    ASSERT_NE(gate(), nullptr);
    EXPECT_EQ(gate()->getParent(), runningScene());
    EXPECT_EQ(gate()->getZOrder(), GrownUpsGate::kZ);
    EXPECT_TRUE(dimsTheWindowUnder(gate(), "gate_panel.png"));
    EXPECT_EQ(gate()->link(), HostBridge::publisherAppsUrl());
    EXPECT_EQ(hostMessages.back(), openUrlToPublisher()) << "the host message is the game's own";
    EXPECT_THAT(opened, IsEmpty());
    auto* question = find<eng::LabelTTF>(gate());
    ASSERT_NE(question, nullptr);
    EXPECT_EQ(question->getString(), "Tap the numbers: " + gate()->question().words());
}

TEST_F(GateTest, TheRightAnswerOpensTheLinkOnceAndTheMenuIsBack) {
    tap(kMoreGames);
    enter(gate()->question().digits);
    EXPECT_EQ(gate(), nullptr);
    EXPECT_THAT(opened, ElementsAre(HostBridge::publisherAppsUrl()));
    frames(120);
    tap(kPlay);  // where key 8 was
    frames(2);
    EXPECT_THAT(opened, ElementsAre(HostBridge::publisherAppsUrl())) << "one pass, one link";
    EXPECT_NE(runningLayerAs<Scene1Layer>(), nullptr) << "the menu takes touches again";
}

TEST_F(GateTest, AWrongAnswerClosesTheGateOpensNothingAndTheMenuWorksAgain) {
    tap(kMoreGames);
    enterWrongly();
    EXPECT_EQ(gate(), nullptr);
    EXPECT_THAT(opened, IsEmpty());
    EXPECT_THAT(readLines(folder.file("link.log")), IsEmpty());
    tap(kPlay);
    frames(1);
    EXPECT_NE(runningLayerAs<Scene1Layer>(), nullptr);
}

TEST_F(GateTest, BackClosesTheGateOpensNothingAndTheNextGateAsksAtOnce) {
    tap(kMoreGames);
    tap(button(GrownUpsGate::kBackTag));
    EXPECT_EQ(gate(), nullptr);
    tap(kMoreGames);
    ASSERT_NE(gate(), nullptr);
    EXPECT_FALSE(gate()->waiting());
    enter(gate()->question().digits);
    EXPECT_THAT(opened, ElementsAre(HostBridge::publisherAppsUrl()));
}

TEST_F(GateTest, AfterAWrongAnswerTheNextGateWaitsTenSecondsBeforeItTakesKeys) {
    tap(kMoreGames);
    enterWrongly();
    tap(kMoreGames);
    ASSERT_NE(gate(), nullptr);
    EXPECT_TRUE(gate()->waiting());
    auto* label = find<eng::LabelTTF>(gate());
    EXPECT_THAT(label->getString(), HasSubstr("Try again in 10 seconds"));
    for (eng::Vec2 key : {eng::Vec2{273, 362}, eng::Vec2{505, 250}, eng::Vec2{737, 250}}) tap(key);
    EXPECT_THAT(gate()->entered(), IsEmpty()) << "no keys while it waits";
    seconds(GrownUpsGate::kPauseAfterWrongAnswer - 1);
    EXPECT_TRUE(gate()->waiting());
    EXPECT_THAT(label->getString(), HasSubstr("in 1 second."));
    seconds(1.1);
    EXPECT_FALSE(gate()->waiting());
    EXPECT_EQ(label->getString(), "Tap the numbers: " + gate()->question().words());
    enter(gate()->question().digits);
    EXPECT_THAT(opened, ElementsAre(HostBridge::publisherAppsUrl()));
}

TEST_F(GateTest, EachGateAsksSomethingNew) {
    std::set<std::string> asked;
    for (int k = 0; k < 20; ++k) {
        tap(kMoreGames);
        asked.insert(gate()->question().words());
        tap(button(GrownUpsGate::kBackTag));
    }
    EXPECT_EQ(asked.size(), 20u);
}

TEST_F(GateTest, TouchesBelowTheGateDoNothing) {
    tap(kMoreGames);
    const bool musicOn = GameConf::sharedConfigurations()->isMusicOn();
    for (eng::Vec2 below : {kFeedback, kExit, kMusic, kMoreGames, eng::Vec2{60, 700}}) {
        tap(below);
        frames(5);
    }
    ASSERT_NE(gate(), nullptr);
    EXPECT_THAT(gate()->entered(), IsEmpty());
    EXPECT_EQ(GameConf::sharedConfigurations()->isMusicOn(), musicOn);
    EXPECT_NE(runningLayerAs<MainMenuScene>(), nullptr);
    EXPECT_EQ(find<Dialog>(runningLayer()), nullptr) << "no dialog opened below";
    EXPECT_EQ(std::count(hostMessages.begin(), hostMessages.end(), openUrlToPublisher()), 1)
        << "More Games below the gate was not pressed again";
}

TEST_F(GateTest, FeedbackGoesThroughTheGateToo) {
    tap(kFeedback);
    tap({512, 250});  // the dialog's feedback button
    ASSERT_NE(gate(), nullptr);
    EXPECT_EQ(gate()->link(), LOORUSH_FEEDBACK_URL);
    EXPECT_THAT(opened, IsEmpty());
    enter(gate()->question().digits);
    EXPECT_THAT(opened, ElementsAre(LOORUSH_FEEDBACK_URL));
}

// A child who cannot read taps anywhere: a thousand taps, the gate asked
// for again whenever it closes, time moved past every pause.
TEST_F(GateTest, HundredsOfRandomTapsOpenNothing) {
    std::mt19937 random(14);
    std::uniform_real_distribution<float> x(0, 1024), y(0, 768);
    int gatesMet = 0, wrongAnswers = 0;
    for (int taps = 0; taps < 1000; ++taps) {
        if (!gate()) {
            tap(kMoreGames);
            ASSERT_NE(gate(), nullptr);
            ++gatesMet;
            if (gate()->waiting()) {  // the last gate took five keys
                ++wrongAnswers;
                seconds(GrownUpsGate::kPauseAfterWrongAnswer);
            }
        }
        tap({x(random), y(random)});
    }
    EXPECT_THAT(opened, IsEmpty());
    EXPECT_GE(gatesMet, 30);
    EXPECT_GE(wrongAnswers, 10) << "enough five-digit answers to mean something";
}

}  // namespace

namespace {

struct FocusCase {
    const char* name;
    bool linkLetOut;
    double secondsUntilFocusLost;
    bool musicOn;
    int pauses, resumes;
};

class FocusAfterALink : public GateTest, public ::testing::WithParamInterface<FocusCase> {};

// The music pauses only while a link the gate let out is in front, and comes
// back with the focus as the music switch says.
TEST_P(FocusAfterALink, PausesTheMusicOnlyForTheLinkLetOut) {
    const FocusCase c = GetParam();
    GameConf::sharedConfigurations()->musicOn = c.musicOn;
    tap(kMoreGames);
    if (c.linkLetOut) {
        enter(gate()->question().digits);
    } else {
        tap(button(GrownUpsGate::kBackTag));
    }
    seconds(c.secondsUntilFocusLost);
    const int pausesBefore = musicEvents(eng::AudioEvent::Kind::PauseMusic);
    const int resumesBefore = musicEvents(eng::AudioEvent::Kind::ResumeMusic);
    linkInFront::focusLost();
    linkInFront::focusGained();
    linkInFront::focusLost();  // a second time: the link is no longer what took the focus
    linkInFront::focusGained();
    EXPECT_EQ(musicEvents(eng::AudioEvent::Kind::PauseMusic) - pausesBefore, c.pauses);
    EXPECT_EQ(musicEvents(eng::AudioEvent::Kind::ResumeMusic) - resumesBefore, c.resumes);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, FocusAfterALink,
    ::testing::Values(FocusCase{"LinkOpened", true, 2, true, 1, 1}, FocusCase{"MusicOff", true, 2, false, 1, 0},
                      FocusCase{"NothingLetOut", false, 2, true, 0, 0},
                      FocusCase{"LongAfterTheLink", true, linkInFront::kSecondsToOpen + 1, true, 0, 0}),
    CaseName());

}  // namespace
