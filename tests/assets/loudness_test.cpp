// The sounds' loudness (EBU R128) and true peaks, measured by ffmpeg's ebur128 filter as
// the asset generator measures them: the music a bed under effects that sit together,
// and no file with a true peak above -3 dBTP, so that sounds over one another have headroom.
#include <gtest/gtest.h>

#include <cstdlib>
#include <regex>
#include <string>

#include "Scenario.h"
#include "ShippedAssets.h"

using namespace assets;

namespace {

constexpr double kMusicLufs = -24.0;
constexpr double kEffectLufs = -18.0;
constexpr double kTruePeakCeiling = -3.0;
constexpr double kTolerance = 1.0;  // LU either side of the level
// A sound with sharp transients (a click, a footstep) reaches the peak ceiling
// before its level; it may stay this much below it.
constexpr double kPeakBoundShortfall = 6.0;

struct Loudness {
    double lufs = 0, truePeak = 0;
};

Loudness measure(const std::string& path) {
    // 0.4 s of silence after the sound, so even a click fills one gating block.
    auto run = runProgram("/usr/bin/ffmpeg", {"-hide_banner", "-nostats", "-i", path, "-af",
                                              "apad=pad_dur=0.4,ebur128=peak=true", "-f", "null", "-"});
    EXPECT_EQ(run.exitCode, 0) << path << ": " << run.stderrText;
    const std::string summary = run.stderrText.substr(
        std::min(run.stderrText.rfind("Summary:"), run.stderrText.size()));
    std::smatch lufs, peak;
    const bool found = std::regex_search(summary, lufs, std::regex(R"(I:\s+(-?[0-9.]+) LUFS)")) &&
                       std::regex_search(summary, peak, std::regex(R"(Peak:\s+(-?[0-9.]+) dBFS)"));
    EXPECT_TRUE(found) << path << ": no loudness summary in\n" << run.stderrText;
    if (!found) return {};
    return {std::atof(lufs[1].str().c_str()), std::atof(peak[1].str().c_str())};
}

}  // namespace

TEST(Loudness, EverySoundSitsAtItsLevelWithHeadroom) {
    for (const auto& name : shippedSounds()) {
        const Loudness l = measure(soundPath(name));
        const double level = isMusic(name) ? kMusicLufs : kEffectLufs;
        EXPECT_LE(l.truePeak, kTruePeakCeiling) << name;
        EXPECT_LE(l.lufs, level + kTolerance) << name << " is too loud";
        const bool peakBound = l.truePeak > kTruePeakCeiling - 1.5;
        EXPECT_GE(l.lufs, level - (peakBound ? kPeakBoundShortfall : kTolerance))
            << name << " is too quiet (true peak " << l.truePeak << " dBTP)";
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
    const Loudness loud = measure(dir.file("loud.wav")), quiet = measure(dir.file("quiet.wav"));
    EXPECT_GT(loud.truePeak, kTruePeakCeiling);
    EXPECT_NEAR(loud.lufs - quiet.lufs, 30.0, 0.5);
}
