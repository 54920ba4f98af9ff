/*
 * Checks the audio engine from both ends: the calls it passes to a device backend, and the events
 * it records or hands to a listener, stamped with game time. A fake backend logs its calls as
 * lines of text, so that a test can compare them in order, and it can refuse chosen paths to act
 * as a failing device. The engine is a singleton, so the fixture resets it before and after each
 * test and points it at a temporary folder with three small files. Tests that install no fake
 * still expect ids, events and listener calls.
 */
#include <gmock/gmock.h>

#include <fstream>
#include <set>

#include "EngineFixture.h"
#include "TestFiles.h"

using eng::AudioEvent;
using Kind = eng::AudioEvent::Kind;

namespace {

// Remembers what reached the device; refuses the paths it is told to.
class FakeBackend : public eng::AudioBackend {
public:
    std::vector<std::string> calls;
    // Full paths, since the engine resolves a name before it calls the backend.
    std::set<std::string> refused;

    bool playEffect(const std::string& path, bool loop, unsigned id) override {
        // Logged before the answer is given, so a refused effect shows up in the calls too.
        calls.push_back("effect " + path + (loop ? " loop " : " once ") + std::to_string(id));
        return refused.count(path) == 0;
    }
    void stopEffect(unsigned id) override { calls.push_back("stop " + std::to_string(id)); }
    void stopAllEffects() override { calls.push_back("stop-all"); }
    void playMusic(const std::string& path, bool loop) override {
        calls.push_back("music " + path + (loop ? " loop" : " once"));
    }
    void pauseMusic() override { calls.push_back("pause"); }
    void resumeMusic() override { calls.push_back("resume"); }
    void setVolumes(float music, float effects) override {
        // std::to_string writes six decimals, so 0.5 appears as 0.500000 in the expected lines.
        calls.push_back("volumes " + std::to_string(music) + " " + std::to_string(effects));
    }
};

class AudioTest : public EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        // The fake never opens these files; they exist so that looking up their names in the
        // folder succeeds.
        for (const char* name : {"sound_ButtonClick.ogg", "sound_Wash.ogg", "sound_GamePlay.ogg"})
            std::ofstream(dir.file(name)) << "OggS";
        audio().reset();
        audio().setSearchPath(dir.path());
    }
    void TearDown() override {
        audio().reset();
        EngineTest::TearDown();
    }
    static eng::AudioEngine& audio() { return eng::AudioEngine::instance(); }
    // Installs a fake and returns a reference for inspecting it. The reference is taken before the
    // move, as the engine owns the backend from then on, and it is good only while the engine
    // keeps that backend.
    FakeBackend& useFake() {
        auto fake = std::make_unique<FakeBackend>();
        FakeBackend& ref = *fake;
        audio().setBackend(std::move(fake));
        return ref;
    }

    TempDir dir;
};

}  // namespace

TEST_F(AudioTest, EffectIdsAreNonZeroAndUniqueWithAnyBackendOrNone) {
    for (const char* backend : {"none", "fake"}) {
        SCOPED_TRACE(backend);
        audio().reset();
        audio().setSearchPath(dir.path());
        // The first round installs nothing, so its ids have to come from the engine alone.
        if (std::string(backend) == "fake") useFake();
        std::set<unsigned> ids;
        for (int i = 0; i < 4; ++i) {
            ids.insert(audio().playEffect("sound_ButtonClick.ogg"));
            ids.insert(audio().playEffect("sound_Wash.ogg", true));
        }
        // Four rounds of two calls; an id used twice, by looping and single effects alike, would
        // make the set smaller than 8.
        EXPECT_EQ(ids.size(), 8u);
        EXPECT_EQ(ids.count(0), 0u);
    }
}

TEST_F(AudioTest, MissingFileGivesZeroNeverReachesTheDeviceAndIsListedOnce) {
    FakeBackend& fake = useFake();
    EXPECT_EQ(audio().playEffect("sound_Absent.ogg"), 0u);
    EXPECT_EQ(audio().playEffect("sound_Absent.ogg"), 0u);
    EXPECT_TRUE(fake.calls.empty());
    // The list of missing names holds no repeats, while the events below keep both requests.
    EXPECT_EQ(audio().missingFiles(), std::vector<std::string>{"sound_Absent.ogg"});
    ASSERT_EQ(audio().events().size(), 2u);  // still recorded, as the game asked for it
    EXPECT_EQ(audio().events()[0].kind, Kind::Effect);
    EXPECT_EQ(audio().events()[0].id, 0u);
}

TEST_F(AudioTest, EffectTheDeviceRefusesGivesZero) {
    FakeBackend& fake = useFake();
    fake.refused.insert(dir.file("sound_Wash.ogg"));
    EXPECT_EQ(audio().playEffect("sound_Wash.ogg"), 0u);
    EXPECT_EQ(audio().events().back().id, 0u);
    EXPECT_NE(audio().playEffect("sound_ButtonClick.ogg"), 0u);
    // The refused file does exist, so a refusal must not be reported as a missing file.
    EXPECT_TRUE(audio().missingFiles().empty());
}

TEST_F(AudioTest, CallsReachTheDeviceWithFullPaths) {
    FakeBackend& fake = useFake();
    unsigned id = audio().playEffect("sound_Wash.ogg", true);
    audio().stopEffect(id);
    // Zero is what playEffect returns for an effect that did not start, so a caller may pass it on
    // without checking.
    audio().stopEffect(0);  // recorded, but there is nothing to stop
    audio().stopAllEffects();
    audio().playBackgroundMusic("sound_GamePlay.ogg");
    audio().pauseBackgroundMusic();
    EXPECT_TRUE(audio().isMusicPaused());
    audio().resumeBackgroundMusic();
    EXPECT_FALSE(audio().isMusicPaused());
    EXPECT_EQ(audio().currentMusic(), "sound_GamePlay.ogg");
    const std::string id1 = std::to_string(id);
    // Six device calls against seven events: stopEffect(0) makes the difference. Music was started
    // without a loop argument, and the expected line shows that it loops by default.
    EXPECT_THAT(fake.calls,
                ::testing::ElementsAre("effect " + dir.file("sound_Wash.ogg") + " loop " + id1, "stop " + id1,
                                       "stop-all", "music " + dir.file("sound_GamePlay.ogg") + " loop", "pause",
                                       "resume"));
    EXPECT_EQ(audio().events().size(), 7u);
}

TEST_F(AudioTest, MissingMusicStillReplacesTheTrack) {
    FakeBackend& fake = useFake();
    audio().playBackgroundMusic("sound_GamePlay.ogg");
    audio().pauseBackgroundMusic();
    // Unlike a missing effect, missing music is still passed to the device. It becomes the current
    // track and clears the pause left by the track before it.
    audio().playBackgroundMusic("sound_Absent.ogg");
    EXPECT_EQ(audio().currentMusic(), "sound_Absent.ogg");
    EXPECT_FALSE(audio().isMusicPaused());
    EXPECT_EQ(fake.calls.back(), "music " + dir.file("sound_Absent.ogg") + " loop");
    EXPECT_EQ(audio().missingFiles(), std::vector<std::string>{"sound_Absent.ogg"});
}

TEST_F(AudioTest, EventsCarryTheGameTimeAndReachTheListener) {
    std::vector<std::string> heard;
    audio().setListener([&heard](const AudioEvent& e) { heard.push_back(eng::formatAudioEvent(e)); });
    frames(97);  // 97 / 60 s
    unsigned id = audio().playEffect("sound_ButtonClick.ogg");
    frames(3);
    audio().stopEffect(id);
    // 97 / 60 = 1.6167 s and 100 / 60 = 1.6667 s, each rounded to three decimals. The id is 1
    // because this is the first effect since the reset.
    EXPECT_THAT(heard, ::testing::ElementsAre("1.617 effect sound_ButtonClick.ogg 1", "1.667 stop 1"));
    ASSERT_EQ(audio().events().size(), 2u);
    // No frame runs between the stop and this check, so the two times have to be equal.
    EXPECT_DOUBLE_EQ(audio().events()[1].time, eng::Director::instance().gameTime());
}

// One event and the exact log line it must give; members a row leaves out keep their defaults.
struct LineCase {
    AudioEvent event;
    const char* line;
};

TEST(AudioLog, EveryKindOfEventHasItsLine) {
    // Times are rounded, not cut: 59.9996 gives 60.000, and 0.0004 gives 0.000. An effect's id is
    // printed even when it is 0, whereas a music line carries no id. Volumes get two decimals.
    const LineCase cases[] = {
        {{0, Kind::Effect, "sound_Wash.ogg", 12}, "0.000 effect sound_Wash.ogg 12"},
        {{1.6166667, Kind::Effect, "sound_Absent.ogg", 0}, "1.617 effect sound_Absent.ogg 0"},
        {{3.1, Kind::Stop, "", 7}, "3.100 stop 7"},
        {{59.9996, Kind::StopAll, "", 0}, "60.000 stop-all"},
        {{2, Kind::Music, "sound_MainMenu.ogg", 0}, "2.000 music sound_MainMenu.ogg"},
        {{125.25, Kind::PauseMusic, "", 0}, "125.250 pause-music"},
        {{0.0004, Kind::ResumeMusic, "", 0}, "0.000 resume-music"},
        {{4, Kind::Volumes, "", 0, 0.5f, 0.25f}, "4.000 volumes music 0.50 effects 0.25"},
    };
    for (const LineCase& c : cases) EXPECT_EQ(eng::formatAudioEvent(c.event), c.line);
}

TEST_F(AudioTest, WithRecordingOffTheListenerStillHearsEverythingAndNothingIsKept) {
    std::vector<std::string> heard;
    audio().setListener([&](const eng::AudioEvent& e) { heard.push_back(eng::formatAudioEvent(e)); });
    audio().setRecording(false);
    // No such file is in the folder, yet the listener must hear of the request; recording governs
    // only what the engine keeps.
    audio().playEffect("missing.ogg");
    audio().stopAllEffects();
    EXPECT_TRUE(audio().events().empty());
    EXPECT_EQ(heard.size(), 2u);
}

TEST_F(AudioTest, VolumesReachTheDeviceClampedAndOnlyWhenTheyChange) {
    FakeBackend& fake = useFake();
    EXPECT_EQ(audio().musicVolume(), 1.0f);
    audio().setVolumes(1, 1);  // the default: nothing to tell
    audio().setVolumes(0.5f, 0.75f);
    audio().setVolumes(0.5f, 0.75f);
    // Clamped to the range 0 to 1, this becomes 0 and 1, which differs from 0.5 and 0.75 and so is
    // sent. The repeated pair before it is neither sent nor recorded.
    audio().setVolumes(-1, 7);
    EXPECT_THAT(fake.calls, ::testing::ElementsAre("volumes 0.500000 0.750000", "volumes 0.000000 1.000000"));
    EXPECT_EQ(audio().events().size(), 2u);
    EXPECT_EQ(audio().musicVolume(), 0.0f);
    EXPECT_EQ(audio().effectsVolume(), 1.0f);
    // A reset brings back the default volume, so one test's setting cannot leak into the next.
    audio().reset();
    EXPECT_EQ(audio().musicVolume(), 1.0f);
}
