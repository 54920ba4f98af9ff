// The grown-ups' gate in this process, over the real main menu and behind the
// desktop's host layer: what a tap on More Games brings up, the right and the
// wrong answer, the way back, the pause after a wrong answer, the screen below
// kept from every touch, and a child tapping at random.
#include <gmock/gmock.h>

#include <algorithm>
#include <array>
#include <random>
#include <set>
#include <sstream>

#include "CaseName.h"
#include "HostLayer.h"
#include "SceneHarness.h"
#include "TestFiles.h"
#include "bridge/HostBridge.h"
#include "corner/CornerLayer.h"
#include "eng_sdl/TrueTypeText.h"
#include "gate/GateQuestion.h"
#include "gate/GrownUpsGate.h"
#include "gate/LinkInFront.h"
#include "layout/Utils.h"
#include "menus/Dialog.h"
#include "menus/MainMenuScene.h"
#include "minigames/Scene1Layer.h"
#include "state/GameConf.h"
#include "words/Words.h"

using ::testing::ElementsAre;
using ::testing::HasSubstr;
using ::testing::IsEmpty;

namespace {

// Points in the 1024 x 768 design space that tap() takes, y counted upwards.
constexpr eng::Vec2 kGear{984, 40}, kMoreGames{170, 345}, kPlay{520, 280}, kFeedback{170, 445}, kExit{170, 125},
    kMusic{940, 680};

// A tap on a link in the menu sends a message through HostBridge to the receiver set here, which
// records it in hostMessages and hands it to the HostLayer. That brings up the gate, and only
// after the right answer does the address reach opened. Tests can therefore tell what the game
// asked for from what was let out.
class GateTest : public SceneHarness {
protected:
    // These are the sizes the gate is laid out with; questionBand() relies on the panel being 780
    // x 620.
    GateTest()
        : SceneHarness({{"gate_panel.png", {780, 620}},
                        {"gate_back-1.png", {230, 80}},
                        {"gate_back-2.png", {230, 80}},
                        {"corner_gear-1.png", {64, 64}},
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
        // Stands in for the system's browser: it notes the address and reports success, so nothing
        // leaves the process.
        host = std::make_unique<HostLayer>(hostLog, linkLog, true, diagnostics, [this](const std::string& url) {
            opened.push_back(url);
            return true;
        });
        // Set after the base class's SetUp and before the menu runs, so the menu's own first
        // messages take this path too.
        HostBridge::setReceiver([this](const std::string& json) {
            hostMessages.push_back(json);
            host->receive(json);
        });
        runScene<MainMenuScene>();
        frames(1);
    }
    void TearDown() override {
        SceneHarness::TearDown();
        // The pause after a wrong answer and the link let out outlive the scene. Without these
        // resets the next test could meet a gate that waits.
        GrownUpsGate::reset();
        linkInFront::reset();
    }
    // Counts over the whole event list, so a test that wants just its own events takes the count
    // before and after and subtracts.
    int musicEvents(eng::AudioEvent::Kind kind) const {
        return int(std::count_if(audio().begin(), audio().end(), [kind](const auto& e) { return e.kind == kind; }));
    }

    // Null when no gate is up, and a new pointer after each reopening, so tests ask again instead
    // of keeping it.
    static GrownUpsGate* gate() { return GrownUpsGate::shown(); }
    // Where the gate's button with this tag is (a digit, or kBackTag), found in the scene as a player sees it.
    static eng::Vec2 button(int tag) {
        for (const auto& child : gate()->getChildren()) {
            auto* menu = dynamic_cast<eng::Menu*>(child.get());
            // A hidden menu is passed over, so a button the player cannot see counts as missing.
            if (!menu || !menu->isVisible()) continue;
            for (const auto& item : menu->getChildren()) {
                if (item->getTag() != tag) continue;
                // The box is in the menu's own coordinates; its centre has to be converted before
                // it can be tapped.
                eng::Rect box = item->boundingBox();
                return menu->convertToWorldSpace({box.getMidX(), box.getMidY()});
            }
        }
        // This records a failure without ending the test; the point returned lies outside the
        // window.
        ADD_FAILURE() << "no button " << tag << " shown";
        return {-1, -1};
    }
    // The digits are taken by value on purpose: callers pass the shown gate's own question, and
    // the gate goes away with the fifth key.
    void enter(std::array<int, GateQuestion::kDigits> digits) {
        for (int digit : digits) tap(button(digit));
    }
    // Changes only the last digit, so four right keys do not help: 7, 2, 5, 0, 9 is entered as 7,
    // 2, 5, 0, 0. The remainder keeps 9 + 1 a valid key.
    void enterWrongly() {
        auto digits = gate()->question().digits;
        digits[GateQuestion::kDigits - 1] = (digits.back() + 1) % 10;
        enter(digits);
    }
    // Built with the bridge's own toJson(), so it can be compared with hostMessages as text.
    std::string openUrlToPublisher() const {
        return HostBridge::toJson({"openUrl", {{{"url", HostBridge::publisherAppsUrl()}}}});
    }

    // Members are destroyed in reverse order: the host goes before the logs and stream it was
    // given, and the folder goes after the files in it.
    TempDir folder;
    LineFile hostLog, linkLog;
    std::ostringstream diagnostics;
    std::unique_ptr<HostLayer> host;
    std::vector<std::string> opened;
};

TEST_F(GateTest, MoreGamesShowsTheGateOverEverythingAndOpensNothing) {
    tap(kMoreGames);
    ASSERT_NE(gate(), nullptr);
    // The gate hangs on the scene and not on the menu's layer, which is how it can lie over
    // everything in that layer.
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
    // Lets time pass before opened is checked again, so a link that opens a second time with some
    // delay is caught.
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
    // The host layer's link log must stay empty too, not just the list of opened addresses.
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
    // Leaving by the back button is no wrong answer, so it costs no pause.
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
    // Fixed points are used because button() reports a failure if the keys are hidden during the
    // wait.
    for (eng::Vec2 key : {eng::Vec2{273, 362}, eng::Vec2{505, 250}, eng::Vec2{737, 250}}) tap(key);
    EXPECT_THAT(gate()->entered(), IsEmpty()) << "no keys while it waits";
    // One second short of the pause: the label must have counted down to the singular "1 second".
    // The 1.1 seconds further down then pass the end with a little to spare.
    seconds(GrownUpsGate::kPauseAfterWrongAnswer - 1);
    EXPECT_TRUE(gate()->waiting());
    EXPECT_THAT(label->getString(), HasSubstr("in 1 second."));
    seconds(1.1);
    EXPECT_FALSE(gate()->waiting());
    // The same gate turns from waiting to asking; it need not be opened again.
    EXPECT_EQ(label->getString(), "Tap the numbers: " + gate()->question().words());
    enter(gate()->question().digits);
    EXPECT_THAT(opened, ElementsAre(HostBridge::publisherAppsUrl()));
}

TEST_F(GateTest, EachGateAsksSomethingNew) {
    std::set<std::string> asked;
    for (int k = 0; k < 20; ++k) {
        tap(kMoreGames);
        asked.insert(gate()->question().words());
        // Back, not an answer, closes the gate, so the next one asks without a pause.
        tap(button(GrownUpsGate::kBackTag));
    }
    // The set keeps equal questions once, so a single repeat makes it smaller than 20.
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
    // Exactly one message, from the tap that opened the gate. A second press below could leave the
    // gate looking the same, but it would show in this count.
    EXPECT_EQ(std::count(hostMessages.begin(), hostMessages.end(), openUrlToPublisher()), 1)
        << "More Games below the gate was not pressed again";
}

TEST_F(GateTest, FeedbackGoesThroughTheGateToo) {
    tap(kFeedback);
    // The first tap only opens a dialog; the link is asked for by this second one.
    tap({512, 250});  // the dialog's feedback button
    ASSERT_NE(gate(), nullptr);
    EXPECT_EQ(gate()->link(), LOORUSH_FEEDBACK_URL);
    EXPECT_THAT(opened, IsEmpty());
    enter(gate()->question().digits);
    EXPECT_THAT(opened, ElementsAre(LOORUSH_FEEDBACK_URL));
}

// A child who cannot read taps anywhere: a thousand taps, the gate asked
// for again whenever it closes (by More Games, then by the gear to the
// grown-ups' corner), time moved past every pause.
TEST_F(GateTest, HundredsOfRandomTapsOpenNothing) {
    // A fixed seed repeats the same taps on each run, so a failure can be reproduced.
    std::mt19937 random(14);
    std::uniform_real_distribution<float> x(0, 1024), y(0, 768);
    int gatesMet = 0, wrongAnswers = 0;
    for (int taps = 0; taps < 2000; ++taps) {
        if (!gate()) {
            // The first 1000 turns reopen the gate by More Games and the rest by the gear.
            tap(taps < 1000 ? kMoreGames : kGear);
            ASSERT_NE(gate(), nullptr);
            ++gatesMet;
            // Back leaves no pause, so a waiting gate shows that the one before it was answered
            // wrongly. The pause is then skipped, or the following taps would meet a gate that
            // takes no keys.
            if (gate()->waiting()) {  // the last gate took five keys
                ++wrongAnswers;
                seconds(GrownUpsGate::kPauseAfterWrongAnswer);
            }
        }
        tap({x(random), y(random)});
        // The gear leads to the corner and not to an address, so a lucky answer there would not
        // show in opened.
        ASSERT_EQ(CornerLayer::shown(), nullptr) << "after tap " << taps;
    }
    EXPECT_THAT(opened, IsEmpty());
    // These minimums keep the test from passing merely because the taps missed the gate.
    EXPECT_GE(gatesMet, 60);
    EXPECT_GE(wrongAnswers, 10) << "enough five-digit answers to mean something";
}

}  // namespace

namespace {

// One row: what happens before the focus changes, and how many pauses and resumes two rounds of
// losing and regaining it must cause.
struct FocusCase {
    const char* name;
    bool linkLetOut;
    double secondsUntilFocusLost;
    bool musicOn;
    int pauses, resumes;
};

// The parameter comes through WithParamInterface because GateTest already is a test fixture;
// TestWithParam would bring in a second Test base.
class FocusAfterALink : public GateTest, public ::testing::WithParamInterface<FocusCase> {};

// The music pauses only while a link the gate let out is in front, and comes
// back with the focus as the music switch says.
TEST_P(FocusAfterALink, PausesTheMusicOnlyForTheLinkLetOut) {
    const FocusCase c = GetParam();
    // Sets the field directly, as setMusicState(false) would also pause the music.
    GameConf::sharedConfigurations()->musicOn = c.musicOn;
    tap(kMoreGames);
    if (c.linkLetOut) {
        enter(gate()->question().digits);
    } else {
        tap(button(GrownUpsGate::kBackTag));
    }
    seconds(c.secondsUntilFocusLost);
    // Counted only now, so events from the menu and the gate are left out of the differences.
    const int pausesBefore = musicEvents(eng::AudioEvent::Kind::PauseMusic);
    const int resumesBefore = musicEvents(eng::AudioEvent::Kind::ResumeMusic);
    // The first round may use up the link and the second must then add nothing: "LinkOpened"
    // expects 1 and 1, not 2 and 2. With the music off the pause still comes but no resume.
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

namespace {

// The question's band on the board: (60, 110) to (706, 180) of the 780 x 620
// panel picture, counted from its top left.
eng::Rect questionBand(const eng::Sprite* panel) {
    const eng::Rect box = panel->boundingBox();
    // The panel is scaled with the window, so the band is scaled by the same factors. Picture rows
    // count downwards and the scene's y upwards, so the band's lower edge is 180 rows below the
    // top: an unscaled panel at (122, 74) gives x 182 to 828 and y 514 to 584.
    const float sx = box.size.width / 780, sy = box.size.height / 620;
    return eng::Rect(box.getMinX() + 60 * sx, box.getMaxY() - 180 * sy, 646 * sx, 70 * sy);
}

// The widest question the gate can ask in the language in use: its widest
// number word five times over, in the question's own font.
std::array<int, GateQuestion::kDigits> widestQuestion(float fontSize) {
    int widest = 0;
    float most = 0;
    for (int digit = 0; digit < 10; ++digit) {
        GateQuestion q;
        q.digits.fill(digit);
        // Measures the whole question and not one word, so the separators count. The result
        // depends on the language and text measure set at the time.
        const float width = eng::sdl::measureText(q.words(), "Comfortaa", fontSize).width;
        if (width > most) most = width, widest = digit;
    }
    std::array<int, GateQuestion::kDigits> digits;
    digits.fill(widest);
    return digits;
}

// A clock time whose first gate after a reset asks these digits: its seed is
// the time in microseconds mixed with the count of gates drawn (one).
double clockAsking(const std::array<int, GateQuestion::kDigits>& digits) {
    // Tries 100 seconds' worth of microseconds, 100 million seeds for 100,000 possible answers, so
    // the loop normally ends early. A double near 1.7e9 has steps of about a quarter of a
    // microsecond, fine enough to keep the time found.
    for (std::uint64_t micros = 1'700'000'000'000'000; micros < 1'700'000'100'000'000; ++micros) {
        if (GateQuestion::drawn(micros ^ (std::uint64_t(1) << 52) ^ 1).digits == digits) return double(micros) / 1e6;
    }
    ADD_FAILURE() << "no time asks for these digits";
    return 0;
}

// Adds real font widths and a change of language to the gate's fixture. Both settings are global,
// so they are put back before the base class cleans up.
class GateQuestionFitTest : public GateTest {
protected:
    void TearDown() override {
        eng::setTextMeasure(nullptr);
        words::setLanguage("en");
        GateTest::TearDown();
    }
    // The gate's question label lies inside its band on the board.
    ::testing::AssertionResult questionFits() const {
        auto* question = find<eng::LabelTTF>(gate());
        const eng::Rect text = question->boundingBox(), band = questionBand(sprite(gate(), "gate_panel.png"));
        // Text that just touches an edge of the band still fits.
        if (text.getMinX() >= band.getMinX() && text.getMaxX() <= band.getMaxX() && text.getMinY() >= band.getMinY() &&
            text.getMaxY() <= band.getMaxY())
            return ::testing::AssertionSuccess();
        return ::testing::AssertionFailure()
               << "\"" << question->getString() << "\" spans (" << text.getMinX() << ", " << text.getMinY() << ") - ("
               << text.getMaxX() << ", " << text.getMaxY() << "), its band (" << band.getMinX() << ", "
               << band.getMinY() << ") - (" << band.getMaxX() << ", " << band.getMaxY() << ")";
    }
};

TEST_F(GateQuestionFitTest, TheLongestQuestionFitsItsBandInEveryLanguageAtEveryWindowSize) {
    eng::sdl::useTrueTypeTextMeasure();
    for (const auto& language : words::languages()) {
        words::setLanguage(language.code);
        for (eng::Size screen : {eng::Size{1024, 768}, eng::Size{800, 600}, eng::Size{1280, 720}, eng::Size{640, 960},
                                 eng::Size{1920, 1080}, eng::Size{2048, 1536}}) {
            SCOPED_TRACE(std::string(language.code) + " at " + std::to_string(int(screen.width)) + "x" +
                         std::to_string(int(screen.height)));
            useScreen(screen.width, screen.height);
            // The font size follows the window's height, so this has to come after the language
            // and screen are set.
            const auto digits = widestQuestion(Utils::getHeight(27));
            // Puts the count of gates back, as clockAsking() assumes the first gate after a reset.
            // Reset, clock and ask must stay in this order, or the gate asks other digits.
            GrownUpsGate::reset();
            eng::Clock::instance().set(clockAsking(digits));
            ASSERT_TRUE(GrownUpsGate::ask(HostBridge::publisherAppsUrl(), [](const std::string&) {}));
            // Proves that the widest question is really on the board; without it the fit check
            // could pass on a shorter one.
            ASSERT_EQ(gate()->question().digits, digits);
            EXPECT_EQ(find<eng::LabelTTF>(gate())->getFontName(), "Comfortaa");
            EXPECT_TRUE(questionFits());
            // A wrong answer: the next board's wait ("... in 10 seconds.") fits too.
            // The keys are found in the window; touches are given in design points.
            const eng::Size win = eng::Director::instance().getWinSize();
            for (int k = 0; k < GateQuestion::kDigits; ++k) {
                // The five digits are equal, so the next digit is wrong at each place.
                const eng::Vec2 key = button((digits[0] + 1) % 10);
                // Converts window to design points: in a 2048 wide window a key at x 1000 is
                // tapped at 500.
                tap({key.x * 1024 / win.width, key.y * 768 / win.height});
            }
            ASSERT_EQ(gate(), nullptr) << "the wrong answer did not close the board";
            // Asked straight after the wrong answer, with no reset, so that this board shows the
            // wait.
            ASSERT_TRUE(GrownUpsGate::ask(HostBridge::publisherAppsUrl(), [](const std::string&) {}));
            ASSERT_TRUE(gate()->waiting());
            EXPECT_TRUE(questionFits());
            frames(1);
            // Takes the waiting board away and clears the pause, so the next window size starts
            // with no gate and no wait.
            gate()->removeFromParentAndCleanup(true);
            GrownUpsGate::reset();
        }
    }
}

}  // namespace
