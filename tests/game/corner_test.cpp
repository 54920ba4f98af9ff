// The grown-ups' corner in this process, over the real main menu: the gear's
// way in through the gate, every choice saved and shown, start again with its
// second step, what the child played by the engine's clock, the browser's
// corner without keep-open and Quit, Exit -> Yes in a game kept open, and every
// label inside its place in every language.
#include <gmock/gmock.h>

#include <ctime>

#include "CaseName.h"
#include "SceneHarness.h"
#include "ScopedEnv.h"
#include "corner/CornerLayer.h"
#include "corner/CornerSettings.h"
#include "corner/PlayRecord.h"
#include "eng/UserDefault.h"
#include "eng_sdl/TrueTypeText.h"
#include "gate/GrownUpsGate.h"
#include "menus/ExitDialouge.h"
#include "menus/MainMenuScene.h"
#include "pace/Pace.h"
#include "words/LanguageChoice.h"
#include "words/Words.h"

using ::testing::ElementsAre;

namespace {

// Points in the 1024 by 768 design space, the same space at() converts to, so both can be passed
// to tap().
constexpr eng::Vec2 kGear{984, 40}, kPlay{520, 280}, kExit{170, 125}, kExitYes{410, 230};

enum class Answer { Right, Wrong, Back };

// Starts each test on the running main menu with the corner closed. The helpers work through taps
// on the screen, so a button that is covered or out of place fails here as it would for a player.
class CornerTest : public SceneHarness {
protected:
    CornerTest()
        : SceneHarness({{"corner_gear-1.png", {64, 64}},    {"corner_panel.png", {1000, 740}},
                        {"corner_choice-1.png", {190, 70}}, {"corner_chosen-1.png", {190, 70}},
                        {"corner_step-1.png", {76, 70}},    {"corner_step_chosen-1.png", {76, 70}},
                        {"corner_back-1.png", {230, 84}},   {"corner_quit-1.png", {230, 84}},
                        {"corner_again-1.png", {230, 84}},  {"gate_panel.png", {780, 620}},
                        {"gate_back-1.png", {230, 80}},     {"gate_key0-1.png", {104, 104}},
                        {"gate_key1-1.png", {104, 104}},    {"gate_key2-1.png", {104, 104}},
                        {"gate_key3-1.png", {104, 104}},    {"gate_key4-1.png", {104, 104}},
                        {"gate_key5-1.png", {104, 104}},    {"gate_key6-1.png", {104, 104}},
                        {"gate_key7-1.png", {104, 104}},    {"gate_key8-1.png", {104, 104}},
                        {"gate_key9-1.png", {104, 104}},    {"EXIT.png", {620, 420}},
                        {"Yes-1.png", {150, 80}},           {"No-1.png", {150, 80}}}) {}

    // The pace is set before the menu is built, and one frame is run so that the first tap meets a
    // scene that has already been stepped.
    void SetUp() override {
        SceneHarness::SetUp();
        setPace(Pace::Normal);
        runScene<MainMenuScene>();
        frames(1);
    }
    // These switches are static and would carry over into the next test. Clearing the hook also
    // matters for lifetime: a test may install a lambda that refers to one of its own local
    // variables, which is gone by the time another corner opens.
    void TearDown() override {
        CornerLayer::offerQuitAndKeepOpen(true);
        CornerLayer::whenFirstOpened(nullptr);
        setPace(Pace::Normal);
        SceneHarness::TearDown();
        GrownUpsGate::reset();
    }

    // This and corner() give null while nothing is shown, and the tests use that to tell open from
    // closed.
    static GrownUpsGate* gate() { return GrownUpsGate::shown(); }
    static CornerLayer* corner() { return CornerLayer::shown(); }
    static eng::UserDefault& store() { return eng::UserDefault::instance(); }

    // Where a button is on screen, found as a player sees it.
    static eng::Vec2 at(eng::Node* item) {
        // The box is in the parent's space, so its centre goes through the parent to world space
        // and is then scaled to the design size. In a window 2048 wide, a world x of 1024 becomes
        // 512.
        eng::Rect box = item->boundingBox();
        eng::Vec2 p = item->getParent()->convertToWorldSpace({box.getMidX(), box.getMidY()});
        eng::Size win = eng::Director::instance().getWinSize();
        return {p.x / win.width * 1024, p.y / win.height * 768};
    }
    // Looks through the visible menus of the gate for an item with this tag. When there is none,
    // the failure is recorded and a point off the screen is returned, so the tap that follows hits
    // nothing.
    static eng::Vec2 gateKey(int tag) {
        for (const auto& child : gate()->getChildren()) {
            auto* menu = dynamic_cast<eng::Menu*>(child.get());
            if (!menu || !menu->isVisible()) continue;
            for (const auto& item : menu->getChildren())
                if (item->getTag() == tag) return at(item.get());
        }
        ADD_FAILURE() << "no gate key " << tag;
        return {-1, -1};
    }
    void answerGate(Answer answer) {
        // An ASSERT leaves only this helper, not the test that called it. The caller goes on, so
        // it has to check for itself what it depends on.
        ASSERT_NE(gate(), nullptr);
        if (answer == Answer::Back) {
            tap(gateKey(GrownUpsGate::kBackTag));
            return;
        }
        // A copy, because the gate closes on the last digit and its question must not be read
        // while the loop is still running.
        auto digits = gate()->question().digits;
        // Only the last digit is changed, so the answer has the right length and is judged as a
        // whole. The remainder keeps it on a single key: 9 becomes 0.
        if (answer == Answer::Wrong) digits.back() = (digits.back() + 1) % 10;
        // A digit key's tag is the digit itself. The key is looked up again for each tap, so the
        // gate has to stay open until the last one.
        for (int digit : digits) tap(gateKey(digit));
    }
    // Goes the whole way through the gear and the gate, so it needs the main menu in front with
    // neither of them open.
    void openCorner() {
        tap(kGear);
        answerGate(Answer::Right);
        ASSERT_NE(corner(), nullptr);
    }
    // The corner must be open, since corner() is used without a check. The button is found by its
    // tag but pressed through a tap at its place on screen.
    void press(int tag) {
        eng::MenuItem* item = corner()->button(tag);
        ASSERT_NE(item, nullptr) << "no button " << tag;
        tap(at(item));
    }
    // The button shows the picture of the choice made.
    static bool chosen(int tag) {
        // Told by the picture's file name: corner_chosen-1.png and corner_step_chosen-1.png count,
        // corner_choice-1.png does not. A tag without a button also gives false.
        auto* item = dynamic_cast<eng::MenuItemImage*>(corner()->button(tag));
        return item && item->getNormalImage()->getTexture()->name().find("chosen") != std::string::npos;
    }
};

struct WayInCase {
    const char* name;
    Answer answer;
    bool opens;
};

class CornerWayIn : public CornerTest, public ::testing::WithParamInterface<WayInCase> {};

TEST_P(CornerWayIn, TheGearAsksTheGateAndOnlyTheRightAnswerOpensTheCorner) {
    tap(kGear);
    ASSERT_NE(gate(), nullptr) << "the gear shows the grown-ups' gate";
    EXPECT_EQ(corner(), nullptr);
    answerGate(GetParam().answer);
    EXPECT_EQ(gate(), nullptr);
    EXPECT_EQ(corner() != nullptr, GetParam().opens);
    // The gate and the corner are laid over the menu and do not replace its scene, so the menu is
    // still running whatever the answer was.
    EXPECT_NE(runningLayerAs<MainMenuScene>(), nullptr);
}

INSTANTIATE_TEST_SUITE_P(Answers, CornerWayIn,
                         ::testing::Values(WayInCase{"Right", Answer::Right, true},
                                           WayInCase{"Wrong", Answer::Wrong, false},
                                           WayInCase{"Back", Answer::Back, false}),
                         CaseName());

TEST_F(CornerTest, TheCornerTakesEveryTouchAndBackLeavesTheMenuAsItWas) {
    openCorner();
    // A touch that got through the board would start the game, and the main menu would no longer
    // be the running layer.
    tap(kPlay);  // the Play button lies under the board
    EXPECT_NE(runningLayerAs<MainMenuScene>(), nullptr);
    EXPECT_NE(corner(), nullptr);
    press(CornerLayer::kBack);
    EXPECT_EQ(corner(), nullptr);
    // The gear has to answer again after a visit, which shows that closing the corner gave the
    // touches back to the menu.
    tap(kGear);
    EXPECT_NE(gate(), nullptr) << "the gear works again";
}

struct ChoiceCase {
    const char* name;
    int tag;
    const char* key;
    int stored;  // booleans as 0 and 1
};

class CornerChoice : public CornerTest, public ::testing::WithParamInterface<ChoiceCase> {};

TEST_P(CornerChoice, IsShownSavedAndReadBackByANewProcess) {
    const ChoiceCase& c = GetParam();
    openCorner();
    press(c.tag);
    EXPECT_TRUE(chosen(c.tag));
    // at() throws when the key is absent, so a choice that was shown but not saved fails here and
    // is not taken for a zero.
    const auto& value = store().values().at(c.key);
    // The store keeps the type of each value: keep-open is a boolean and the others are integers,
    // so the expected number is compared with whichever type is held.
    if (std::holds_alternative<bool>(value)) EXPECT_EQ(std::get<bool>(value), c.stored != 0);
    else EXPECT_EQ(std::get<int>(value), c.stored);

    // Drops the settings in memory, so the next instance() has to read the store as a freshly
    // started process would.
    CornerSettings::reloadAtNextUse();
    const CornerSettings& read = CornerSettings::instance();
    // The key picks the field to compare. An empty pace would also come out as 0, so for Normal it
    // is the stored value checked above that shows the choice was saved.
    const int readBack = std::string(c.key) == "cornerPace"          ? (read.pace == Pace::Relaxed ? 1 : 0)
                         : std::string(c.key) == "cornerKeepOpen"    ? int(read.keepOpen)
                         : std::string(c.key) == "cornerMusicVolume" ? read.musicVolume
                                                                     : read.effectsVolume;
    EXPECT_EQ(readBack, c.stored);
}

// A volume button's tag is the base plus its percentage: kMusicVolume + 50 is the half step, and
// the base itself is off.
INSTANTIATE_TEST_SUITE_P(
    Choices, CornerChoice,
    ::testing::Values(ChoiceCase{"Relaxed", CornerLayer::kPaceRelaxed, "cornerPace", 1},
                      ChoiceCase{"Normal", CornerLayer::kPaceNormal, "cornerPace", 0},
                      ChoiceCase{"KeepOpen", CornerLayer::kKeepOpenOn, "cornerKeepOpen", 1},
                      ChoiceCase{"MusicOff", CornerLayer::kMusicVolume + 0, "cornerMusicVolume", 0},
                      ChoiceCase{"MusicHalf", CornerLayer::kMusicVolume + 50, "cornerMusicVolume", 50},
                      ChoiceCase{"EffectsQuarter", CornerLayer::kEffectsVolume + 25, "cornerEffectsVolume", 25}),
    CaseName());

TEST_F(CornerTest, ChoicesTakeEffectAtOnce) {
    openCorner();
    // With nothing chosen yet, the corner already marks what is in force: normal pace and full
    // volume.
    EXPECT_TRUE(chosen(CornerLayer::kPaceNormal));
    EXPECT_TRUE(chosen(CornerLayer::kMusicVolume + 100));
    press(CornerLayer::kPaceRelaxed);
    EXPECT_EQ(currentPace(), Pace::Relaxed);
    EXPECT_FALSE(chosen(CornerLayer::kPaceNormal));
    press(CornerLayer::kMusicVolume + 75);
    press(CornerLayer::kEffectsVolume + 25);
    // The settings count in percent and the audio engine from 0 to 1, so 75 arrives as 0.75.
    EXPECT_FLOAT_EQ(eng::AudioEngine::instance().musicVolume(), 0.75f);
    EXPECT_FLOAT_EQ(eng::AudioEngine::instance().effectsVolume(), 0.25f);
    EXPECT_TRUE(chosen(CornerLayer::kEffectsVolume + 25));
    EXPECT_FALSE(chosen(CornerLayer::kEffectsVolume + 100));
}

TEST_F(CornerTest, StartAgainAsksFirstAndClearsOnlyTheHighScoreAndThePlayRecord) {
    prefs().highScore = 9;
    prefs().gamePlayCount = 4;
    // Both prefs are written to the store first, so the later checks can tell a key that was
    // cleared from one that was left alone.
    prefs().persistGamePrefs();
    PlayRecord::instance().stageEnded(true);
    openCorner();
    press(CornerLayer::kMusicVolume + 50);
    // A row holds the day, the minutes, the stages played and the stages won, so index 2 is the
    // one stage ended above.
    ASSERT_EQ(corner()->recordRows()[0][2], "1");

    press(CornerLayer::kStartAgain);
    EXPECT_EQ(corner()->button(CornerLayer::kStartAgain), nullptr) << "the second step shows in its place";
    press(CornerLayer::kSureNo);
    // Saying no must leave both the store and the rows on the board untouched.
    EXPECT_EQ(store().getIntegerForKey("highScore"), 9);
    EXPECT_EQ(corner()->recordRows()[0][2], "1");

    press(CornerLayer::kStartAgain);
    press(CornerLayer::kSureYes);
    // The default of -1 tells a stored 0 from a missing key: clearing writes a zero and does not
    // remove the key.
    EXPECT_EQ(store().getIntegerForKey("highScore", -1), 0);
    EXPECT_EQ(prefs().highScore, 0);
    EXPECT_THAT(corner()->recordRows()[0], ElementsAre("Today", "0", "0", "0"));
    EXPECT_EQ(store().getIntegerForKey("cornerMusicVolume"), 50) << "the settings stay";
    EXPECT_EQ(store().getIntegerForKey("gamePlayCount"), 4) << "the record's other keys stay";
    // Reads the record again from the store, so counts cleared only in memory would show up here.
    PlayRecord::reloadAtNextUse();
    EXPECT_EQ(PlayRecord::instance().lastDays()[0].played, 0);
}

TEST_F(CornerTest, TheHostsFirstOpenedHookRunsOnceOnly) {
    int asked = 0;
    // The hook counts into a local variable by reference. TearDown() takes the hook away again
    // before another test can open a corner.
    CornerLayer::whenFirstOpened([&asked] { ++asked; });
    tap(kGear);
    answerGate(Answer::Back);
    EXPECT_EQ(asked, 0) << "the gate alone asks nothing";
    openCorner();
    press(CornerLayer::kBack);
    // The second visit finds the hook already used, so the count stays at 1.
    openCorner();
    EXPECT_EQ(asked, 1);
}

TEST_F(CornerTest, QuitEndsTheGame) {
    openCorner();
    press(CornerLayer::kQuit);
    EXPECT_TRUE(eng::Director::instance().hasEnded());
}

TEST_F(CornerTest, InTheBrowserThereIsNoKeepOpenAndNoQuit) {
    // Set before the corner is opened, so that the board is built without these buttons.
    CornerLayer::offerQuitAndKeepOpen(false);
    openCorner();
    for (int tag : {CornerLayer::kKeepOpenOff, CornerLayer::kKeepOpenOn, CornerLayer::kQuit})
        EXPECT_EQ(corner()->button(tag), nullptr) << tag;
    // The casts give the braced list a single element type, int, which the sums with 25 and 75
    // already have. A loop over a list of mixed types would not compile.
    for (int tag : {int(CornerLayer::kPaceRelaxed), CornerLayer::kMusicVolume + 25, CornerLayer::kEffectsVolume + 75,
                    int(CornerLayer::kStartAgain), int(CornerLayer::kBack)})
        EXPECT_NE(corner()->button(tag), nullptr) << tag;
}

// Minutes in front, stages played and won, a row a day, by the engine's clock
// in the local time zone.
TEST_F(CornerTest, TheRecordShowsTheLastSevenLocalDays) {
    // The C library takes up a changed TZ at tzset(), so the call comes before any local day is
    // worked out.
    ScopedEnv zone("TZ", "Pacific/Auckland");
    tzset();
    auto& clock = eng::Clock::instance();
    // Monday 4 January 2027, 23:50 in Auckland (NZDT, UTC+13).
    const double mondayLate = 1799059800;
    // The clock is moved only forwards through the test: Saturday first, then Monday, then
    // Tuesday.
    clock.set(mondayLate - 2 * 86400);  // Saturday
    PlayRecord::instance().stageEnded(false);
    clock.set(mondayLate);
    // 150 seconds are two and a half minutes and are shown as 3. Starting at 23:50 they end before
    // midnight, so all of them belong to Monday.
    seconds(150);
    PlayRecord::instance().stageEnded(true);
    PlayRecord::instance().stageEnded(false);
    clock.set(mondayLate + 20 * 60);  // Tuesday, ten past midnight
    openCorner();
    const auto rows = corner()->recordRows();
    ASSERT_EQ(rows.size(), 7u);
    // Opened at 00:10 on Tuesday, the board begins with a day that is still empty, although the
    // last stages ended less than half an hour earlier.
    EXPECT_THAT(rows[0], ElementsAre("Today", "0", "0", "0"));
    EXPECT_THAT(rows[1], ElementsAre("Mon 4 Jan", "3", "2", "1"));
    EXPECT_THAT(rows[2], ElementsAre("Sun 3 Jan", "0", "0", "0"));
    EXPECT_THAT(rows[3], ElementsAre("Sat 2 Jan", "0", "1", "0"));
    // Six days before Tuesday 5 January, so the rows run back over the turn of the year.
    EXPECT_EQ(rows[6][0], "Wed 30 Dec");
    // Now it is Tuesday 12 January and the last seven days begin on the 6th. Monday the 11th falls
    // on the slot that still holds the 4th, and the day number stored there keeps those old counts
    // from being shown as new.
    clock.set(mondayLate + 8 * 86400);  // a week on, Monday's slot is another day's
    PlayRecord::reloadAtNextUse();
    for (const PlayRecord::Day& day : PlayRecord::instance().lastDays()) EXPECT_EQ(day.played, 0);
    unsetenv("TZ");
}

// The answer is used only in rows with keepOpen set, because otherwise the game ends before any
// gate is shown.
struct ExitCase {
    const char* name;
    bool keepOpen;
    Answer answer;
    bool ends;
};

class ExitKeptOpen : public CornerTest, public ::testing::WithParamInterface<ExitCase> {};

TEST_P(ExitKeptOpen, YesEndsAtOnceUnlessKeptOpenThenOnlyAfterTheGate) {
    const ExitCase& c = GetParam();
    // Set directly on the shared settings for this run, without going through the corner or the
    // store.
    CornerSettings::instance().keepOpenForThisRun = c.keepOpen;
    tap(kExit);
    ASSERT_NE(find<ExitDialouge>(runningScene()), nullptr);
    tap(kExitYes);
    if (c.keepOpen) {
        // Yes has closed the dialogue but ended nothing: the gate now stands in its place and its
        // answer decides.
        EXPECT_FALSE(eng::Director::instance().hasEnded());
        EXPECT_EQ(find<ExitDialouge>(runningScene()), nullptr);
        answerGate(c.answer);
    }
    EXPECT_EQ(eng::Director::instance().hasEnded(), c.ends);
}

INSTANTIATE_TEST_SUITE_P(Cases, ExitKeptOpen,
                         ::testing::Values(ExitCase{"NotKeptOpen", false, Answer::Right, true},
                                           ExitCase{"KeptOpenRight", true, Answer::Right, true},
                                           ExitCase{"KeptOpenWrong", true, Answer::Wrong, false},
                                           ExitCase{"KeptOpenBack", true, Answer::Back, false}),
                         CaseName());

// Automatic first, then each language by its own name; each tap switches the
// words at once and is kept for the next process.
TEST_F(CornerTest, TheLanguageButtonGoesThroughEveryLanguageAndSwitchesAtOnce) {
    openCorner();
    std::vector<std::string> settings, inUse;
    bool germanTitle = false;
    // One press more than there are languages: starting from automatic, the presses reach every
    // language in turn and the last one comes back to automatic.
    for (std::size_t k = 0; k <= words::languages().size(); ++k) {
        press(CornerLayer::kLanguage);
        settings.push_back(CornerSettings::instance().language);
        inUse.push_back(std::string(words::currentLanguage()));
        if (words::currentLanguage() == "de") {
            // The title is looked for among the labels of the corner that is already open, so the
            // words must change on the board without closing it.
            for (const auto& child : corner()->getChildren())
                if (auto* label = dynamic_cast<eng::LabelTTF*>(child.get()))
                    germanTitle = germanTitle || label->getString() == "Ecke für Eltern";
            // Reads the setting back from the store in the middle of the round, to show that the
            // tap itself saved it.
            CornerSettings::reloadAtNextUse();
            EXPECT_EQ(CornerSettings::instance().language, "de");
        }
    }
    // Puts English back before the comparisons, so that a failing one leaves no other language
    // behind for the next test.
    words::setLanguage("en");
    std::vector<std::string> codes;
    for (const auto& language : words::languages()) codes.push_back(std::string(language.code));
    std::vector<std::string> expected = codes;
    expected.push_back("automatic");
    EXPECT_EQ(settings, expected);
    codes.push_back("en");  // automatic, with English preferred
    EXPECT_EQ(inUse, codes);
    EXPECT_TRUE(germanTitle);
}

// Every label of the corner at the real font, in every language: inside the
// board, inside its button where it is on one, clear of every other label, and
// never set below a size a grown-up reads at arm's length.
class CornerWordsFitTest : public CornerTest {
protected:
    // The text measure and the language are global, so both are put back before the scene is taken
    // down.
    void TearDown() override {
        eng::setTextMeasure(nullptr);
        words::setLanguage("en");
        CornerTest::TearDown();
    }
    static constexpr float kSmallest = 12;  // design px

    // Shared edges count as inside, so text exactly as wide as its button still fits.
    static bool inside(const eng::Rect& inner, const eng::Rect& outer) {
        return inner.getMinX() >= outer.getMinX() && inner.getMaxX() <= outer.getMaxX() &&
               inner.getMinY() >= outer.getMinY() && inner.getMaxY() <= outer.getMaxY();
    }
    // Strict comparisons: a label ending at x = 100 and another beginning at x = 100 touch but do
    // not overlap.
    static bool overlap(const eng::Rect& a, const eng::Rect& b) {
        return a.getMinX() < b.getMaxX() && b.getMinX() < a.getMaxX() && a.getMinY() < b.getMaxY() &&
               b.getMinY() < a.getMaxY();
    }
    // Each visible label and each visible button of the corner, in the corner's space.
    void checkEveryLabel() const {
        std::vector<eng::LabelTTF*> labels;
        std::vector<eng::Rect> buttons;
        for (const auto& child : corner()->getChildren()) {
            if (!child->isVisible()) continue;
            if (auto* label = dynamic_cast<eng::LabelTTF*>(child.get()); label && !label->getString().empty())
                labels.push_back(label);
            if (dynamic_cast<eng::Menu*>(child.get())) {
                for (const auto& item : child->getChildren()) {
                    if (!item->isVisible()) continue;
                    // An item's box is in its menu's space, so two opposite corners are converted
                    // to world space and the size is taken from their difference. The result can
                    // be compared with the labels' boxes as long as the corner layer lies unscaled
                    // at the world's origin.
                    const eng::Rect box = item->boundingBox();
                    const eng::Vec2 corner0 = child->convertToWorldSpace({box.getMinX(), box.getMinY()});
                    const eng::Vec2 corner1 = child->convertToWorldSpace({box.getMaxX(), box.getMaxY()});
                    buttons.push_back({corner0.x, corner0.y, corner1.x - corner0.x, corner1.y - corner0.y});
                }
            }
        }
        // Guards the loops below, which would pass without checking anything if no labels were
        // found.
        ASSERT_GT(labels.size(), 20u);
        const eng::Rect board = sprite(corner(), "corner_panel.png")->boundingBox();
        for (std::size_t i = 0; i < labels.size(); ++i) {
            const eng::LabelTTF& label = *labels[i];
            const eng::Rect text = label.boundingBox();
            SCOPED_TRACE("\"" + label.getString() + "\"");
            EXPECT_TRUE(inside(text, board));
            EXPECT_GE(label.getFontSize(), kSmallest);
            for (const eng::Rect& button : buttons) {
                // A label counts as being on a button when its position lies in the button's box.
                // It must then fit that button as well as the board; the others need only the
                // board.
                if (button.containsPoint(label.getPosition())) {
                    EXPECT_TRUE(inside(text, button));
                }
            }
            // Starting after i compares each pair once and never a label with itself.
            for (std::size_t j = i + 1; j < labels.size(); ++j)
                EXPECT_FALSE(overlap(text, labels[j]->boundingBox())) << "and \"" << labels[j]->getString() << "\"";
        }
    }
};

TEST_F(CornerWordsFitTest, EveryLabelFitsItsPlaceInEveryLanguage) {
    // Switched on before the first corner is opened, so that every label is measured with the real
    // font.
    eng::sdl::useTrueTypeTextMeasure();
    auto& clock = eng::Clock::instance();
    clock.set(1799059800);  // a week of days with long names in every language
    for (const auto& language : words::languages()) {
        SCOPED_TRACE(std::string(language.code));
        words::setLanguage(language.code);
        // The language button shows "Automatic" in the language in use, or the language's own name.
        for (std::string_view setting : {words::kAutomatic, language.code}) {
            // Language and setting are both in place before the corner opens, so the board is
            // built with the words about to be measured.
            CornerSettings::instance().language = std::string(setting);
            openCorner();
            checkEveryLabel();
            // The second step puts other labels where the button was, so the whole board is
            // checked again in that state.
            press(CornerLayer::kStartAgain);
            checkEveryLabel();
            press(CornerLayer::kSureNo);
            press(CornerLayer::kBack);
            // The corner has to be gone before the next round, which starts again from the gear on
            // the main menu.
            ASSERT_EQ(corner(), nullptr);
        }
    }
}

}  // namespace
