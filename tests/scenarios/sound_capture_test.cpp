// A session's sound as a child hears it, captured through SDL's disk audio
// driver in a real window of the dummy video driver: from the main menu,
// through a lost hand-washing stage, to a won tissue stage, whose scroll starts
// its sound on every frame. Nothing of the mix may reach full scale.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "DiskAudio.h"
#include "Scenario.h"
#include "ScopedEnv.h"
#include "StageRoute.h"
#include "TissueRoll.h"

namespace {

using namespace stagerun;
using ::testing::ElementsAre;

TEST(SoundCaptureTest, NoSampleReachesFullScaleFromTheMenuThroughAWonTissueStage) {
    Roll roll;
    Script s;
    const int tissue = playToTheFirstDraw(s);
    s.waitUntil(tissue + kIntroFrames + 14);
    roll.pull(s, kStepsToStopTheClock + kStepsToTheScroll);
    s.wait(roll.scrollFrames() + kWinToEndScene + kFps);  // the win, then the result's jingle
    std::optional<long> clock = firstClock(
        [&](long start) { return drawnIn(secondOf(start, tissue), 0) == kTissueDraw; });
    ASSERT_TRUE(clock);

    TempDir dir;
    ScopedEnv video("SDL_VIDEODRIVER", "dummy"), audio("SDL_AUDIODRIVER", "disk"),
        file("SDL_DISKAUDIOFILE", dir.file("sound.raw"));
    ScenarioOptions options;
    options.headless = false;
    options.clock = double(*clock);
    ScenarioResult r = runScenario(s.text(), options);
    ASSERT_EQ(r.exitCode, 0) << r.stderrText;
    EXPECT_THAT(scenesOf(r.trace), ElementsAre("MainMenuScene", "Scene1Layer", "Scene2Layer"));
    EXPECT_EQ(linesWith(r.audioLog, "sound_Success.ogg").size(), 1u) << "the tissue stage was not won";
    EXPECT_GT(linesWith(r.audioLog, "sound_TissueUnroll.ogg").size(), std::size_t(roll.scrollFrames()));

    const DiskAudio sound = readDiskAudio(dir.file("sound.raw"));
    const std::size_t seconds = sound.samples.size() / 2 / 44100;
    // The device opens beside the first frames, later in a slow (sanitizer) build,
    // so the capture may lack the session's first moments, but not much more.
    EXPECT_GE(seconds, std::size_t(s.frames() / kFps * 2 / 3)) << "the device played much less than the session";
    EXPECT_GT(sound.peak(), 32768 / 8) << "the session was (nearly) silent";
    EXPECT_EQ(sound.fullScaleFrames(), 0u) << "peak " << sound.peak();
}

}  // namespace
