// A session's sound as a child hears it, captured through SDL's disk audio
// driver in a real window of the dummy video driver. Nothing of the mix may
// reach full scale, and the whole mix keeps to its loudness goals; `make
// loudness` runs the second test alone and prints its figures.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <utility>

#include "DiskAudio.h"
#include "Loudness.h"
#include "Scenario.h"
#include "ScopedEnv.h"
#include "StageRoute.h"
#include "TissueRoll.h"
#include "round/Rand48.h"

namespace {

using namespace stagerun;
using ::testing::ElementsAre;

constexpr double kDeviceSeconds = 44100.0;  // stereo frames a second; 4 bytes a frame

// The run in a real window with the disk audio driver writing to `sound`.
ScenarioResult runWithDiskAudio(const std::string& script, long clock, const std::string& sound) {
    ScopedEnv video("SDL_VIDEODRIVER", "dummy"), audio("SDL_AUDIODRIVER", "disk"), file("SDL_DISKAUDIOFILE", sound);
    ScenarioOptions options;
    options.headless = false;
    options.clock = double(clock);
    return runScenario(script, options);
}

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
    ScenarioResult r = runWithDiskAudio(s.text(), *clock, dir.file("sound.raw"));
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

constexpr int kDryingDraw = 5, kSortingDraw = 7;
constexpr eng::Vec2 kInTheDryingBand{512, 55}, kMiddleOfTheDryingBand{512, 100};
constexpr eng::Vec2 kSortFrom{512, 384}, kSortLeft{455, 384}, kSortRight{570, 384};

// The first character of the sorting stage begun in this second: 1 and 2 are
// girls (sorted to the left), 3 and 4 boys.
int firstToSort(long second) {
    std::array<int, 4> order = {1, 2, 3, 4};
    Rand48 draws(second);
    for (int i = 1; i < 4; ++i) std::swap(order[i], order[draws.next() % (i + 1)]);
    return order[0];
}

struct LoudnessRun {
    std::string text;
    int drying = 0, sorting = 0, tissue = 0;  // the frames of the three draws
    int frames = 0;
};

// The start of a game (the menu, hand washing lost), the drying stage won
// (the hands brought to the air `late` frames into its time), a child sorted
// to the wrong side, the tissue stage won and its result.
LoudnessRun writeLoudnessRun(long clock, int phase, int late, int linger) {
    LoudnessRun w;
    Script s;
    w.drying = playToTheFirstDraw(s, phase);
    const int dryingTimer = w.drying + kIntroFrames;
    s.waitUntil(dryingTimer + late);
    const int firstMove = s.frames() + 1;
    s.drag(kInTheDryingBand, kMiddleOfTheDryingBand, 78);
    w.sorting = tickAtOrAfter(dryingTimer, firstMove) + 10 * kFramesPerTick + kWinToEndScene + kResultToNextStage;
    s.waitUntil(w.sorting + kIntroFrames);
    const bool girl = firstToSort(secondOf(clock, w.sorting)) <= 2;
    s.drag(kSortFrom, girl ? kSortRight : kSortLeft, 2);
    w.tissue = nextAfterTimeOut(s, w.sorting + linger * kFps);
    Roll roll;
    s.waitUntil(w.tissue + kIntroFrames + 14);
    roll.pull(s, kStepsToStopTheClock + kStepsToTheScroll);
    s.wait(roll.scrollFrames() + kWinToEndScene + kFps);
    w.text = s.text();
    w.frames = s.frames();
    return w;
}

// A clock start and a writing of the run that draws the three stages in turn.
// The frames do not depend on the clock, so a first writing finds it; the
// drying stage's win, later or sooner, moves the sorting stage's draw, which
// its result's timer makes.
std::optional<std::pair<long, LoudnessRun>> loudnessRun() {
    constexpr int kLatestDrying = 100;  // frames into its 3.1 s that still leave 1.1 s to dry
    for (int late = 0; late <= kLatestDrying; late += 10) {
        for (int linger = 0; linger < kDrawPeriod; ++linger) {
            const LoudnessRun timing = writeLoudnessRun(0, kFps / 2, late, linger);
            if (!wellInsideASecond(timing.sorting)) break;
            auto fits = [&](long start) {
                return drawnIn(secondOf(start, timing.drying), 0) == kDryingDraw &&
                       drawnIn(secondOf(start, timing.sorting), kDryingDraw) == kSortingDraw &&
                       drawnIn(secondOf(start, timing.tissue), kSortingDraw) == kTissueDraw;
            };
            if (std::optional<long> clock = firstClock(fits))
                return std::pair{*clock, writeLoudnessRun(*clock, kFps / 2, late, linger)};
        }
    }
    return std::nullopt;
}

// "<t> effect <file> <id>": the game second of each start of this effect.
std::vector<double> startsOf(const std::vector<std::string>& audioLog, const std::string& file) {
    std::vector<double> times;
    for (const auto& line : linesWith(audioLog, " effect " + file + " ")) times.push_back(std::atof(line.c_str()));
    return times;
}

constexpr double kLoudestMoment = -14.0;   // LUFS momentary
constexpr double kTruePeakCeiling = -1.0;  // dBTP

TEST(SoundCaptureTest, AGameThroughDryingAWrongSortAndTheTissueKeepsToTheLoudnessGoals) {
    auto run = loudnessRun();
    ASSERT_TRUE(run) << "no clock start draws drying, sorting and the tissue in turn";
    const auto& [clock, written] = *run;

    TempDir dir;
    const std::string raw = dir.file("sound.raw");
    ScenarioResult r = runWithDiskAudio(written.text, clock, raw);
    ASSERT_EQ(r.exitCode, 0) << r.stderrText;
    ASSERT_THAT(scenesOf(r.trace),
                ElementsAre("MainMenuScene", "Scene1Layer", "Scene6Layer", "Scene8Layer", "Scene2Layer"));
    EXPECT_EQ(startsOf(r.audioLog, "sound_WrongSort.ogg").size(), 1u);
    EXPECT_EQ(startsOf(r.audioLog, "sound_Completed.ogg").size(), 2u) << "drying and the tissue won";
    EXPECT_EQ(startsOf(r.audioLog, "sound_Failed.ogg").size(), 2u) << "hand washing and sorting lost";

    const Loudness mix = measureDiskAudio(raw);
    ASSERT_TRUE(mix.measured) << mix.problem;
    EXPECT_GT(mix.loudestMoment(), -40.0) << "the run was (nearly) silent";
    EXPECT_LE(mix.loudestMoment(), kLoudestMoment);
    EXPECT_LE(mix.truePeak, kTruePeakCeiling);

    // The figures, and the loudest moment in the mix (over the music and
    // whatever else sounds then). The capture is placed on the game's time by its
    // length, which holds only while the game kept pace with the device.
    std::error_code ec;
    const double captured = double(std::filesystem::file_size(raw, ec)) / 4 / kDeviceSeconds;
    const double played = double(written.frames) / kFps;
    const double late = played - captured;  // the device opened this long after the first frame
    std::printf("loudness of the mix, %.1f s captured of a %.1f s run:\n", captured, played);
    std::printf("  loudest moment   %6.1f LUFS momentary (goal at most %.0f)\n", mix.loudestMoment(), kLoudestMoment);
    std::printf("  true peak        %6.1f dBTP (goal at most %.0f)\n", mix.truePeak, kTruePeakCeiling);
    std::printf("  integrated       %6.1f LUFS\n", mix.integrated);
    if (late < 0 || late > 2.0) {
        std::printf("  the game did not keep pace with the device (%.1f s apart): no sound is placed\n", late);
        return;
    }
    // Each sound's loudest 400 ms window that begins 0.1 s or more after it starts,
    // so that what sounded just before it (and a placing a little off) is left out.
    for (const char* file : {"sound_Success.ogg", "sound_Completed.ogg", "sound_RightSort.ogg", "sound_WrongSort.ogg",
                             "sound_Fail.ogg", "sound_Failed.ogg"}) {
        for (double start : startsOf(r.audioLog, file)) {
            const double at = start - late;
            std::printf("  %-22s at %5.1f s: loudest moment %6.1f LUFS\n", file, start,
                        mix.loudestMomentBetween(at + 0.5, at + 1.3));
        }
    }
}

}  // namespace
