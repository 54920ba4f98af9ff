// The sounds' loudness (EBU R128) and true peaks, measured by ffmpeg's ebur128 filter as
// the asset generator measures them: the music a bed under effects that sit together, a
// mistake a soft "oops" well below a reward, and no file with a true peak above -3 dBTP,
// so that sounds over one another have headroom.
#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <string>

#include "Loudness.h"
#include "Scenario.h"
#include "ShippedAssets.h"

using namespace assets;

namespace {

constexpr double kMusicLufs = -31.0;
constexpr double kEffectLufs = -23.0;
constexpr double kRewardLufs = -21.5;
constexpr double kFailureLufs = -31.5;
constexpr double kTruePeakCeiling = -3.0;
constexpr double kTolerance = 1.0;  // LU either side of the level
// A sound with sharp transients (a click, a footstep) reaches the peak ceiling
// before its level; it may stay this much below it.
constexpr double kPeakBoundShortfall = 6.0;

// A wrong sort and a lost stage; the rewards they are heard against.
const std::set<std::string> kFailures = {"sound_WrongSort.ogg", "sound_Fail.ogg", "sound_Failed.ogg"};
const std::set<std::string> kRewards = {"sound_Success.ogg", "sound_Completed.ogg", "sound_RightSort.ogg"};
// Its loudest moment at least this far below the quietest reward's loudest.
constexpr double kFailureBelowReward = 3.0;

double levelOf(const std::string& name) {
    if (isMusic(name)) return kMusicLufs;
    if (kRewards.count(name)) return kRewardLufs;
    return kFailures.count(name) ? kFailureLufs : kEffectLufs;
}

}  // namespace

TEST(Loudness, EverySoundSitsAtItsLevelWithHeadroom) {
    for (const auto& name : shippedSounds()) {
        const Loudness l = measureFile(soundPath(name));
        ASSERT_TRUE(l.measured) << name << ": " << l.problem;
        const double level = levelOf(name);
        EXPECT_LE(l.truePeak, kTruePeakCeiling) << name;
        EXPECT_LE(l.integrated, level + kTolerance) << name << " is too loud";
        const bool peakBound = l.truePeak > kTruePeakCeiling - 1.5;
        EXPECT_GE(l.integrated, level - (peakBound ? kPeakBoundShortfall : kTolerance))
            << name << " is too quiet (true peak " << l.truePeak << " dBTP)";
    }
}

TEST(Loudness, AMistakeIsASoftOopsWellBelowAReward) {
    double quietestReward = 0;
    for (const auto& name : kRewards) {
        const Loudness l = measureFile(soundPath(name));
        ASSERT_TRUE(l.measured) << name << ": " << l.problem;
        quietestReward = std::min(quietestReward, l.loudestMoment());
    }
    for (const auto& name : kFailures) {
        const Loudness l = measureFile(soundPath(name));
        ASSERT_TRUE(l.measured) << name << ": " << l.problem;
        EXPECT_LE(l.loudestMoment(), quietestReward - kFailureBelowReward)
            << name << " against the quietest reward's " << quietestReward << " LUFS momentary";
    }
}

TEST(Loudness, TheMeasureFindsALoudFileAndAQuietOne) {
    // Two sines made by ffmpeg (whose sine source is 18 dB below full scale): one
    // near full scale and one 30 dB quieter.
    TempDir dir;
    for (const auto& [volume, file] : {std::pair{"7.9", "loud.wav"}, std::pair{"0.25", "quiet.wav"}}) {
        auto made = runProgram("/usr/bin/ffmpeg", {"-hide_banner", "-loglevel", "error", "-f", "lavfi", "-i",
                                                   "sine=frequency=997:duration=1", "-af",
                                                   std::string("volume=") + volume, dir.file(file)});
        ASSERT_EQ(made.exitCode, 0) << made.stderrText;
    }
    const Loudness loud = measureFile(dir.file("loud.wav")), quiet = measureFile(dir.file("quiet.wav"));
    ASSERT_TRUE(loud.measured && quiet.measured) << loud.problem << quiet.problem;
    EXPECT_GT(loud.truePeak, kTruePeakCeiling);
    EXPECT_NEAR(loud.integrated - quiet.integrated, 30.0, 0.5);
    EXPECT_NEAR(loud.loudestMoment() - quiet.loudestMoment(), 30.0, 0.5);
    EXPECT_GT(loud.moments.size(), 8u) << "a moment every 100 ms";
}
