// The effects' mixing bus and its limiter, on numbers: what the device is given
// never passes the ceiling, a stopped voice fades without a step, and a jump
// in the output (music replaced or paused) becomes a short ramp.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <numbers>
#include <vector>

#include "eng_sdl/Limiter.h"
#include "eng_sdl/MixBus.h"

namespace {

using eng::sdl::Limiter;
using eng::sdl::MixBus;

// These tests feed made-up stereo samples through the limiter alone and through the whole mixing
// bus, then measure what comes out. The limiter works in place on interleaved floats. The bus
// works block by block on 16-bit samples: a voice is started, each block of it is taken, and
// finish then writes the finished mix over the music in the stream. Output lags input by the
// limiter's look-ahead, so comparisons shift by that delay or leave room for it.
constexpr int kRate = 44100;
constexpr int kBlock = 1024;  // frames, stereo

// Interleaved stereo with the same value in both channels, so the list holds twice as many floats
// as frames.
std::vector<float> sine(int frames, float level, double hz = 440) {
    std::vector<float> out;
    for (int f = 0; f < frames; ++f) {
        float v = level * float(std::sin(2 * std::numbers::pi * hz * f / kRate));
        out.push_back(v);
        out.push_back(v);
    }
    return out;
}

// The largest change from one sample of a channel to its next.
template <class T>
double largestStep(const std::vector<T>& x) {
    double step = 0;
    // Left and right alternate, so a channel's previous sample lies two places back.
    for (std::size_t i = 2; i < x.size(); ++i) step = std::max(step, std::fabs(double(x[i]) - double(x[i - 2])));
    return step;
}

struct LimiterCase {
    const char* name;
    std::vector<float> input;
};

TEST(LimiterTest, NothingLeavesAboveTheCeilingAndTheGainNeverJumps) {
    std::vector<float> impulse(2 * 4000, 0.1f);
    // A single frame, in both channels, far above the ceiling: the limiter has to lower its gain
    // before this frame leaves.
    impulse[2 * 2000] = impulse[2 * 2000 + 1] = 20;
    std::vector<float> step = sine(4000, 0.2f), loudRun = sine(2000, 0.2f);
    // From frame 2000 on, the level rises from 0.2 to 4 in the middle of the wave.
    for (std::size_t i = step.size() / 2; i < step.size(); ++i) step[i] *= 20;
    for (float v : sine(3000, 6)) loudRun.push_back(v);
    for (const LimiterCase& c :
         {LimiterCase{"impulse", impulse}, LimiterCase{"step up", step}, LimiterCase{"loud sine", loudRun}}) {
        // A new limiter for each case, so no gain or delayed sound carries over from the case
        // before.
        Limiter limiter(2, kRate, 0.89f);
        std::vector<float> out = c.input;
        limiter.process(out.data(), int(out.size() / 2));
        const float loudest = *std::max_element(out.begin(), out.end(),
                                                [](float a, float b) { return std::fabs(a) < std::fabs(b); });
        EXPECT_LE(std::fabs(loudest), 0.89f + 1e-6f) << c.name;
        // Without this lower bound, a limiter that muted everything would pass. In the impulse
        // case the surroundings lie at 0.1, so only the impulse itself can reach it.
        EXPECT_GT(std::fabs(loudest), 0.5f) << c.name << ": limited far more than needed";
        // The gain from frame to frame, where the input is not silent.
        const int delay = limiter.lookAheadFrames();
        double fastestFall = 0, previous = 1;
        for (std::size_t f = std::size_t(delay) + 1; f < out.size() / 2; ++f) {
            const float in = c.input[2 * (f - std::size_t(delay))];
            // Output frame f carries input frame f - delay, so their quotient is the gain: 0.88
            // out for 4 in is 0.22. Close to a zero crossing the quotient means little, and the
            // last gain is kept.
            const double gain = std::fabs(in) < 1e-3f ? previous : out[2 * f] / in;
            // Both neighbouring inputs must be loud enough; otherwise the kept gain is older than
            // one frame and a slow fall over several frames would look like a step.
            if (std::fabs(in) >= 1e-3f && std::fabs(c.input[2 * (f - std::size_t(delay) - 1)]) >= 1e-3f)
                fastestFall = std::max(fastestFall, previous - gain);
            previous = gain;
        }
        // A gain falling evenly from 1 to 0 within the look-ahead loses 1 / delay per frame, so
        // this is the steepest fall allowed. Rises give negative differences and are not measured.
        EXPECT_LE(fastestFall, 1.0 / delay + 1e-3) << c.name << ": the gain fell by a step";
    }
}

TEST(LimiterTest, AQuietSignalPassesUnchangedOnlyDelayed) {
    std::vector<float> in = sine(3000, 0.5f), out = in;
    Limiter limiter(2, kRate, 0.89f);
    limiter.process(out.data(), 3000);
    const std::size_t delay = std::size_t(limiter.lookAheadFrames()) * 2;
    for (std::size_t i = delay; i < out.size(); ++i) ASSERT_FLOAT_EQ(out[i], in[i - delay]) << i;
}

// A block of one voice's 16-bit samples.
std::vector<std::int16_t> voiceBlock(int firstFrame, float level) {
    // The phase follows the absolute frame number, so blocks starting at 0, 1024 and so on join
    // into one unbroken sine.
    std::vector<std::int16_t> out;
    for (int f = firstFrame; f < firstFrame + kBlock; ++f) {
        auto v = std::int16_t(level * 32767 * std::sin(2 * std::numbers::pi * 440 * f / kRate));
        out.push_back(v);
        out.push_back(v);
    }
    return out;
}

TEST(MixBusTest, VoicesAreSummedBesideTheMusicAndSilencedInSdlsMix) {
    MixBus bus(4, 2, kRate);
    bus.start(0);
    bus.start(1);
    std::vector<std::int16_t> a = voiceBlock(0, 0.2f), b = voiceBlock(0, 0.1f);
    std::vector<std::int16_t> expected(a.size());
    // Worked out before take, which clears the voices' buffers. The sum stays below about 10830, a
    // third of full scale, so the limiter has no reason to lower it.
    for (std::size_t i = 0; i < a.size(); ++i) expected[i] = std::int16_t(a[i] + b[i] + 1000);
    bus.take(0, a.data(), int(a.size()));
    bus.take(1, b.data(), int(b.size()));
    EXPECT_TRUE(std::all_of(a.begin(), a.end(), [](std::int16_t v) { return v == 0; }));
    std::vector<std::int16_t> stream(a.size(), 1000), streams;  // the music, steady
    // The second block brings no new voice samples; it pushes out the end of the first, which the
    // look-ahead holds back.
    for (int block = 0; block < 2; ++block) {
        bus.finish(stream.data(), int(stream.size()));
        streams.insert(streams.end(), stream.begin(), stream.end());
        // finish has overwritten the stream with its output, so the music must be put back for the
        // next block.
        std::fill(stream.begin(), stream.end(), 1000);
    }
    // The limiter delays the output; nothing is lost, and the second block holds only the music.
    const std::size_t delay = std::size_t(Limiter(2, kRate, 0.89f).lookAheadFrames()) * 2;
    for (std::size_t i = 0; i < expected.size(); ++i) ASSERT_NEAR(streams[i + delay], expected[i], 2) << i;
    EXPECT_NEAR(streams.back(), 1000, 2);
}

TEST(MixBusTest, AStoppedVoiceFadesToSilenceWithoutAStep) {
    MixBus bus(1, 2, kRate);
    bus.start(0);
    std::vector<std::int16_t> heard;
    for (int block = 0; block < 4; ++block) {
        // The voice keeps delivering full-level samples after this call, so the fade has to come
        // from the bus.
        if (block == 2) bus.fadeOut(0);
        std::vector<std::int16_t> voice = voiceBlock(block * kBlock, 0.5f), stream(voice.size(), 0);
        bus.take(0, voice.data(), int(voice.size()));
        bus.finish(stream.data(), int(stream.size()));
        heard.insert(heard.end(), stream.begin(), stream.end());
    }
    // The steepest step of the sine itself, amplitude times 2 * pi * 440 / 44100, is about 1027.
    // Cutting the voice off near its peak would step by up to 16383.
    const double sineStep = 0.5 * 32767 * 2 * std::numbers::pi * 440 / kRate;
    EXPECT_LE(largestStep(heard), sineStep * 1.1);
    // Two blocks played, then the fade, then 80 spare frames in which the delayed remainder must
    // have run out; times 2 for stereo.
    const std::size_t fadeEnd = std::size_t(2 * kBlock + MixBus::kFadeSeconds * kRate + 80) * 2;
    EXPECT_TRUE(std::all_of(heard.begin() + long(fadeEnd), heard.end(), [](std::int16_t v) { return v == 0; }));
    // Shows the voice was heard before the fade; an always silent bus would pass the checks above.
    EXPECT_GT(*std::max_element(heard.begin(), heard.begin() + 2 * kBlock * 2), 15000);
}

TEST(MixBusTest, AJumpInTheOutputBecomesARamp) {
    MixBus bus(1, 2, kRate);
    // A steady level (its own start aside, in the first block) cut to silence.
    std::vector<std::int16_t> loud(2 * kBlock, 12000), silent(2 * kBlock, 0), heard;
    // Drops the first stereo block, with its rise from silence to 12000. It reads heard by
    // reference, so it serves the second run as well.
    auto afterTheStart = [&] { return std::vector<std::int16_t>(heard.begin() + 2 * kBlock, heard.end()); };
    for (auto* block : {&loud, &loud, &silent, &silent}) {
        // Two stereo blocks are 4096 samples, so the warning comes once, just before the first
        // silent block. The callable does nothing, as the cut lies in the stream itself.
        if (block == &silent && heard.size() == 4 * std::size_t(kBlock)) bus.abruptly([] {});
        std::vector<std::int16_t> stream = *block;
        bus.finish(stream.data(), int(stream.size()));
        heard.insert(heard.end(), stream.begin(), stream.end());
    }
    // A drop of 12000 spread evenly over the fade's frames, with 2 more for rounding.
    EXPECT_LE(largestStep(afterTheStart()), 12000.0 / (MixBus::kFadeSeconds * kRate) + 2);
    EXPECT_EQ(heard.back(), 0);

    MixBus unwarned(1, 2, kRate);  // the same cut without the warning steps at once
    heard.clear();
    for (auto* block : {&loud, &loud, &silent, &silent}) {
        std::vector<std::int16_t> stream = *block;
        unwarned.finish(stream.data(), int(stream.size()));
        heard.insert(heard.end(), stream.begin(), stream.end());
    }
    EXPECT_GE(largestStep(afterTheStart()), 11000);
}

}  // namespace
