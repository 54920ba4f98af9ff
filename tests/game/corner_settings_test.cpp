// The corner's settings and the play record in the store: read from stores
// written before the corner, whole, damaged value by value and cut short; and
// which pace a run starts at.
#include <gmock/gmock.h>

#include "CaseName.h"
#include "TempStore.h"
#include "app/GameReset.h"
#include "app/StoredKeys.h"
#include "corner/CornerSettings.h"
#include "corner/PlayRecord.h"
#include "eng/Clock.h"
#include "eng/EngineReset.h"
#include "state/GamePrefs.h"

namespace {

// One row of the table: the text of a store file and the values expected after reading it. An
// empty pace means that no usable choice was found, which is a different result from Pace::Normal.
struct StoreCase {
    const char* name;
    const char* text;  // store.json
    std::optional<Pace> pace;
    bool keepOpen;
    int music, effects;
    int highScore;         // the record's own value, read as before
    const char* language;  // the corner's language setting
};

class CornerStore : public ::testing::TestWithParam<StoreCase> {
protected:
    // The settings, prefs and engine outlive a single test, so they are reset before as well as
    // after each one. A row then never sees what the row before it read.
    void SetUp() override {
        resetGame();
        eng::resetEngine();
    }
    void TearDown() override {
        resetGame();
        eng::resetEngine();
    }
};

TEST_P(CornerStore, ReadsEveryValueThatCanStillBeReadAndDefaultsTheRest) {
    const StoreCase& c = GetParam();
    TempStore store;
    writeTextFile(store.path(), c.text);
    // The key list is handed over before reload(), so it is in place when the text is read. The
    // settings are first asked for after that, once the file's values are there.
    eng::UserDefault::instance().setKnownKeys(everyStoredKey());
    store.reload();
    const CornerSettings& settings = CornerSettings::instance();
    EXPECT_EQ(settings.pace, c.pace);
    EXPECT_EQ(settings.keepOpen, c.keepOpen);
    EXPECT_EQ(settings.musicVolume, c.music);
    EXPECT_EQ(settings.effectsVolume, c.effects);
    EXPECT_EQ(GamePrefs::instace()->highScore, c.highScore);
    EXPECT_EQ(settings.language, c.language);
}

// In EachValueDamaged each corner value fails in its own way: 7 is no pace, 1 is a number where a
// boolean belongs, 33 is no step of the volume, true is no number, and 11 lies past the last
// language, since 10 still gives "ru". Each falls back alone and highScore stays 4. In CutShort
// the text ends inside the last number, so the effects volume becomes 100 and not 2, while the
// finished members before it keep 6 and 50.
INSTANTIATE_TEST_SUITE_P(
    Stores, CornerStore,
    ::testing::Values(
        StoreCase{"None", "", std::nullopt, false, 100, 100, 0, "automatic"},
        StoreCase{"WrittenBeforeTheCorner", R"({"highScore": 12, "key_sound": false, "init": true})", std::nullopt,
                  false, 100, 100, 12, "automatic"},
        StoreCase{"Whole",
                  R"({"highScore": 3, "cornerPace": 1, "cornerKeepOpen": true, "cornerMusicVolume": 25,
                      "cornerEffectsVolume": 75, "cornerLanguage": 2})",
                  Pace::Relaxed, true, 25, 75, 3, "de"},
        StoreCase{"NormalChosen", R"({"cornerPace": 0, "cornerLanguage": 10})", Pace::Normal, false, 100, 100, 0, "ru"},
        StoreCase{"EachValueDamaged",
                  R"({"highScore": 4, "cornerPace": 7, "cornerKeepOpen": 1, "cornerMusicVolume": 33,
                      "cornerEffectsVolume": true, "cornerLanguage": 11})",
                  std::nullopt, false, 100, 100, 4, "automatic"},
        StoreCase{"OneValueDamaged",
                  R"({"highScore": 4, "cornerMusicVolume": 50, "cornerEffectsVolume": -25, "cornerLanguage": "de"})",
                  std::nullopt, false, 50, 100, 4, "automatic"},
        StoreCase{"CutShort", "{\"highScore\": 6,\n\"cornerMusicVolume\": 50,\n\"cornerEffectsVolume\": 2",
                  std::nullopt, false, 50, 100, 6, "automatic"}),
    CaseName());

struct PaceCase {
    const char* name;
    std::optional<Pace> run, corner;
    bool reducedMotion;
    Pace starts;
};

class StartingPace : public ::testing::TestWithParam<PaceCase> {};

TEST_P(StartingPace, TheRunsChoiceThenTheCornersThenLessMotionThenNormal) {
    // A settings object of its own, not the shared instance, so no store takes part and only the
    // three inputs decide the pace.
    CornerSettings settings;
    settings.pace = GetParam().corner;
    EXPECT_EQ(settings.startingPace(GetParam().run, GetParam().reducedMotion), GetParam().starts);
}

// RunOverCorner sets all three inputs: the run's Normal wins although the corner says Relaxed and
// less motion is asked for. With the first two empty, reducedMotion alone turns Normal into
// Relaxed.
INSTANTIATE_TEST_SUITE_P(Choices, StartingPace,
                         ::testing::Values(PaceCase{"Nothing", std::nullopt, std::nullopt, false, Pace::Normal},
                                           PaceCase{"LessMotion", std::nullopt, std::nullopt, true, Pace::Relaxed},
                                           PaceCase{"CornerOverLessMotion", std::nullopt, Pace::Normal, true,
                                                    Pace::Normal},
                                           PaceCase{"Corner", std::nullopt, Pace::Relaxed, false, Pace::Relaxed},
                                           PaceCase{"RunOverCorner", Pace::Normal, Pace::Relaxed, true, Pace::Normal},
                                           PaceCase{"RunAlone", Pace::Relaxed, std::nullopt, false, Pace::Relaxed}),
                         CaseName());

// Borrows the resets of CornerStore. Its test is a TEST_F without a row, so GetParam() must not be
// called in it.
class PlayRecordStore : public CornerStore {};

TEST_F(PlayRecordStore, ADamagedSlotCountsNothingAndTheOthersStay) {
    TempStore store;
    eng::Clock::instance().set(1799059800);  // Monday 4 January 2027
    // Taken from the same function the record offers, not written as a number, because the local
    // day at this instant depends on the machine's time zone.
    const int today = PlayRecord::localDayNumber(1799059800);
    // A day is kept in the slot given by its number modulo kDays, so slots are used again in turn
    // and each one stores its day number to tell whose counts it holds.
    const int slot = today % PlayRecord::kDays, yesterdaySlot = (today - 1) % PlayRecord::kDays;
    std::string text = "{";
    // Appends one member to the JSON text: member("Seconds", 4, 600) adds "playSeconds4": 600. A
    // length above 1 means something already follows the opening brace, so a comma is due.
    auto member = [&text](const char* what, int slotNumber, int value) {
        if (text.size() > 1) text += ", ";
        text += "\"play";
        text += what;
        text += std::to_string(slotNumber) + "\": " + std::to_string(value);
    };
    member("Day", slot, today);
    member("Seconds", slot, 600);
    member("Stages", slot, 5);
    member("Won", slot, 9);
    member("Day", yesterdaySlot, today + 3);  // yesterday's slot holds a day of another slot's
    member("Stages", yesterdaySlot, 4);
    writeTextFile(store.path(), text + "}");
    store.reload();
    const auto days = PlayRecord::instance().lastDays();
    EXPECT_EQ(days[0].seconds, 600);
    EXPECT_EQ(days[0].played, 5);
    EXPECT_EQ(days[0].won, 5) << "never more won than played";
    EXPECT_EQ(days[1].played, 0);
    // The entry carries the number of the day asked for, not the today + 3 found in its slot.
    EXPECT_EQ(days[1].number, today - 1);
}

}  // namespace
