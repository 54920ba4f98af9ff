/*
 * Checks how GameConf turns a sound's name into the .ogg file played, and how the sound and music
 * switches decide what reaches the audio engine and the store. The name table calls oggName() by
 * itself. The other tests play and switch through the settings object, then read the engine's list
 * of events in order, and reload the store to see what was saved.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <set>

#include "CaseName.h"
#include "TempStore.h"
#include "app/GameReset.h"
#include "eng/Audio.h"
#include "eng/EngineReset.h"
#include "state/GameConf.h"

using ::testing::ElementsAre;
using ::testing::IsEmpty;
using Kind = eng::AudioEvent::Kind;

namespace {

struct NameCase {
    const char* name;
    const char* given;
    const char* played;
};

class OggNameTest : public ::testing::TestWithParam<NameCase> {};

TEST_P(OggNameTest, ReplacesTheLastThreeCharacters) {
    // The last three characters are cut whatever they are, without looking for a dot: "clip.flac"
    // loses "lac" and becomes "clip.fogg". Null or fewer than three characters gives an empty
    // name.
    EXPECT_EQ(GameConf::oggName(GetParam().given), GetParam().played);
}

INSTANTIATE_TEST_SUITE_P(Names, OggNameTest,
                         ::testing::Values(NameCase{"Wav", "sound_ButtonClick.wav", "sound_ButtonClick.ogg"},
                                           NameCase{"Mp3", "music.mp3", "music.ogg"},
                                           NameCase{"Flac", "clip.flac", "clip.fogg"},
                                           NameCase{"AlreadyOgg", "x.ogg", "x.ogg"},
                                           NameCase{"ThreeCharacters", "abc", "ogg"},
                                           NameCase{"TwoCharacters", "ab", ""}, NameCase{"OneCharacter", "a", ""},
                                           NameCase{"Empty", "", ""}, NameCase{"Null", nullptr, ""}),
                         CaseName());

// Sound through the settings service: a store of its own, an audio engine
// whose sound folder holds the two files the tests play, the settings read
// from that store (first run: both switches on).
class GameConfSoundTest : public ::testing::Test {
protected:
    // The game is reset before sharedConfigurations() is asked for, so the settings are read from
    // this test's store. Clearing the events comes last, so kinds() lists just what the test
    // itself caused.
    void SetUp() override {
        resetGame();
        writeTextFile(sounds_.file("sound_ButtonClick.ogg"), "");
        writeTextFile(sounds_.file("sound_MainMenu.ogg"), "");
        eng::AudioEngine::instance().setSearchPath(sounds_.path());
        conf_ = GameConf::sharedConfigurations();
        eng::AudioEngine::instance().clearEvents();
    }
    // Runs before the members are destroyed, so the temporary store and sound folder still exist
    // during both resets.
    void TearDown() override {
        resetGame();
        eng::resetEngine();
    }
    static std::vector<Kind> kinds() {
        std::vector<Kind> k;
        for (const auto& e : eng::AudioEngine::instance().events()) k.push_back(e.kind);
        return k;
    }
    // Needs at least one event, as back() on an empty list is undefined; the caller asserts on
    // kinds() first.
    static const eng::AudioEvent& lastEvent() { return eng::AudioEngine::instance().events().back(); }

    TempStore store_;
    TempDir sounds_;
    GameConf* conf_ = nullptr;
};

TEST_F(GameConfSoundTest, EffectIsPlayedUnderItsOggName) {
    unsigned id = GameConf::playEffectt("sound_ButtonClick.wav");
    EXPECT_NE(id, 0u);
    ASSERT_THAT(kinds(), ElementsAre(Kind::Effect));
    EXPECT_EQ(lastEvent().file, "sound_ButtonClick.ogg");
    EXPECT_EQ(lastEvent().id, id);
}

TEST_F(GameConfSoundTest, NameShorterThanThreeCharactersPlaysNothing) {
    for (const char* name : {"", "a", "ab"}) {
        EXPECT_EQ(GameConf::playEffectt(name), 0u) << name;
        GameConf::playBackgroundMusic(name);
    }
    // Covers the music calls as well, which return no id to check.
    EXPECT_THAT(kinds(), IsEmpty());
}

TEST_F(GameConfSoundTest, SoundOffPlaysNothingAndStopsWhatPlays) {
    GameConf::playEffectt("sound_ButtonClick.wav");
    conf_->setSoundState(false);
    EXPECT_EQ(GameConf::playEffectt("sound_ButtonClick.wav"), 0u);
    conf_->setSoundState(true);  // nothing starts again
    // Four calls leave two events: the first effect and the stop from switching off. The effect
    // asked for while off and the switching on add none.
    EXPECT_THAT(kinds(), ElementsAre(Kind::Effect, Kind::StopAll));

    store_.reload();
    // The default is false, so this passes only if true was really stored.
    EXPECT_TRUE(eng::UserDefault::instance().getBoolForKey("key_sound", false));
}

TEST_F(GameConfSoundTest, SoundSwitchIsStoredAtOnce) {
    conf_->setSoundState(false);
    store_.reload();
    EXPECT_FALSE(eng::UserDefault::instance().getBoolForKey("key_sound", true));
}

TEST_F(GameConfSoundTest, MusicOffLeavesTheNewTrackPausedUntilSwitchedOn) {
    conf_->setMusicState(false);
    GameConf::playBackgroundMusic("sound_MainMenu.wav");
    EXPECT_EQ(eng::AudioEngine::instance().currentMusic(), "sound_MainMenu.ogg");
    EXPECT_TRUE(eng::AudioEngine::instance().isMusicPaused());
    conf_->setMusicState(true);
    EXPECT_FALSE(eng::AudioEngine::instance().isMusicPaused());
    // The first pause comes from the switch. The new track is then started and paused at once, so
    // it is the current one and switching on has something to resume.
    EXPECT_THAT(kinds(), ElementsAre(Kind::PauseMusic, Kind::Music, Kind::PauseMusic, Kind::ResumeMusic));

    store_.reload();
    EXPECT_TRUE(eng::UserDefault::instance().getBoolForKey("key_music", false));
}

TEST_F(GameConfSoundTest, MusicOnPlaysTheTrackLooping) {
    GameConf::playBackgroundMusic("sound_MainMenu.wav");
    EXPECT_THAT(kinds(), ElementsAre(Kind::Music));
    EXPECT_FALSE(eng::AudioEngine::instance().isMusicPaused());
}

TEST_F(GameConfSoundTest, RatingStoresAllFourSettings) {
    // A value unlike the first run's shows that rating saves the settings as they are now, not the
    // defaults.
    conf_->setSoundState(false);
    conf_->setAppRated();
    EXPECT_TRUE(conf_->isAppRated());
    store_.reload();
    auto& s = eng::UserDefault::instance();
    EXPECT_TRUE(s.getBoolForKey("APP_RATE_STATUS"));
    EXPECT_FALSE(s.getBoolForKey("key_sound", true));
    EXPECT_TRUE(s.getBoolForKey("key_music"));
    EXPECT_TRUE(s.getBoolForKey("FIRST_RUN"));
    std::set<std::string> written, known;
    for (const auto& [key, value] : s.values()) {
        written.insert(key);
        // count() comes first because at() throws for an unknown key.
        EXPECT_TRUE(GameConf::storedKeys().count(key) && GameConf::storedKeys().at(key).allows(value)) << key;
    }
    for (const auto& [key, rule] : GameConf::storedKeys()) known.insert(key);
    // Comparing whole sets catches a key written but not listed as well as one listed but never
    // written.
    EXPECT_EQ(written, known);
}

}  // namespace
