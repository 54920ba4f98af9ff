// The sounds: every one decodes through SDL_mixer, is audible, and lasts as long as the game
// expects (loops join without a click, timed sounds match their restart interval).
#include <gtest/gtest.h>

#include <SDL.h>
#include <SDL_mixer.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <vector>

#include "ShippedAssets.h"

using namespace assets;

namespace {

// Each test decodes shipped sounds into 16-bit samples and judges those numbers, not the files'
// own headers. The suite opens one dummy audio device for all tests; its rate, format and channel
// count, kept in static fields, are what decode needs to turn bytes into frames and seconds. A
// sound that fails to load is reported there and comes back empty, so callers must cope with no
// samples. Names sort the sounds into music, timed sounds and the remaining one-shot effects, each
// with its own length limits.
struct Decoded {
    std::vector<int16_t> left;  // first channel only
    double seconds = 0;
};

class Sounds : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        // The driver must be chosen before SDL_Init reads it; the final 1 overrides a value
        // already set, so no real sound card is needed.
        SDL_setenv("SDL_AUDIODRIVER", "dummy", 1);
        // The chain stops at the first failure, so the spec is read only from an opened device.
        // The spec holds what the device really uses, which may differ from what was asked for.
        ready_ = SDL_Init(SDL_INIT_AUDIO) == 0 && (Mix_Init(MIX_INIT_OGG) & MIX_INIT_OGG) &&
                 Mix_OpenAudio(44100, AUDIO_S16SYS, 2, 1024) == 0 && Mix_QuerySpec(&rate_, &format_, &channels_) != 0;
        if (!ready_) error_ = SDL_GetError();
    }
    static void TearDownTestSuite() {
        Mix_CloseAudio();
        Mix_Quit();
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
    }
    void SetUp() override {
        ASSERT_TRUE(ready_) << "no audio device: " << error_;
        // decode reads the chunk as signed 16-bit samples in native byte order, so another device
        // format would turn its numbers into nonsense.
        ASSERT_EQ(format_, AUDIO_S16SYS);
    }

    static Decoded decode(const std::string& file) {
        Decoded out;
        Mix_Chunk* chunk = Mix_LoadWAV(soundPath(file).c_str());
        if (!chunk) {
            ADD_FAILURE() << file << ": " << Mix_GetError();
            return out;
        }
        const auto* s = reinterpret_cast<const int16_t*>(chunk->abuf);
        // Mix_LoadWAV has already converted the sound to the device's format, and alen counts
        // bytes. One stereo second at 44100 Hz is 176400 bytes, divided by 2 * 2 gives 44100
        // frames.
        const size_t frames = chunk->alen / (2 * channels_);
        out.left.reserve(frames);
        for (size_t i = 0; i < frames; ++i) out.left.push_back(s[i * channels_]);
        out.seconds = double(frames) / rate_;
        Mix_FreeChunk(chunk);
        return out;
    }

    static inline bool ready_ = false;
    static inline std::string error_;
    static inline int rate_ = 0;
    static inline Uint16 format_ = 0;
    static inline int channels_ = 0;
};

// Loudness as a share of full scale: a constant 16384 gives 0.5. An empty list gives 0 rather than
// a division by zero.
double rms(const std::vector<int16_t>& x) {
    double sum = 0;
    for (int16_t v : x) sum += double(v) * v;
    return x.empty() ? 0 : std::sqrt(sum / x.size()) / 32768.0;
}

// The seconds must follow the stage's restart interval; if one changes, the other and the sound's
// length must change too.
struct Timed {
    const char* name;
    double seconds;   // how often the stage restarts it
    bool continuous;  // a steady sound (water, air) rather than a rhythm of steps or squelches
};
const Timed kTimed[] = {
    {"sound_HandWash.ogg", 1.0, true}, {"sound_Shower.ogg", 0.5, true},    {"sound_TissueUnroll.ogg", 1.0, true},
    {"Spray.ogg", 1.0, true},          {"sound_DoorsMove.ogg", 0.4, true}, {"sound_CockroachMove.ogg", 4.0, false},
    {"sound_Dryer.ogg", 6.0, true},    {"sound_Sucker.ogg", 1.0, false},   {"sound_CharacterWalk.ogg", 0.5, false},
};

bool isTimed(const std::string& name) {
    return std::any_of(std::begin(kTimed), std::end(kTimed), [&](const Timed& t) { return name == t.name; });
}

}  // namespace

TEST_F(Sounds, EveryOneDecodesAndIsAudibleWithoutClipping) {
    for (const auto& name : shippedSounds()) {
        const Decoded d = decode(name);
        ASSERT_FALSE(d.left.empty()) << name;
        // Samples widen to int before abs, since -32768 has no positive 16-bit counterpart.
        const auto peak = std::abs(int(*std::max_element(d.left.begin(), d.left.end(), [](int16_t a, int16_t b) {
            return std::abs(a) < std::abs(b);
        })));
        const auto pinned = std::count_if(d.left.begin(), d.left.end(), [](int16_t v) { return std::abs(v) >= 32767; });
        EXPECT_GT(rms(d.left), 0.02) << name << " is (nearly) silent";
        // The softest, a mistake's "oops", peaks near -20 dBFS.
        EXPECT_GT(peak, 32768 / 16) << name << " is too quiet";
        // A few full-scale samples are allowed: one second at 44100 Hz may hold 44 of them, but
        // not 45.
        EXPECT_LT(double(pinned) / d.left.size(), 0.001) << name << " clips";
    }
}

TEST_F(Sounds, TimedSoundsLastAsLongAsTheirRestartInterval) {
    for (const auto& t : kTimed) {
        const Decoded d = decode(t.name);
        // The 0.02 s leeway is 882 frames at 44100 Hz, so a half-second sound may last from 0.48
        // to 0.52 s.
        EXPECT_NEAR(d.seconds, t.seconds, 0.02) << t.name;
        if (!t.continuous) continue;
        // A steady sound keeps sounding all the way through, so back-to-back restarts do not stutter.
        const size_t quarter = d.left.size() / 4;
        for (int q = 0; q < 4; ++q) {
            // Integer division leaves up to three last frames out of the quarters. After a failed
            // load the quarters are empty and rms returns 0, which fails the check.
            const std::vector<int16_t> part(d.left.begin() + q * quarter, d.left.begin() + (q + 1) * quarter);
            EXPECT_GT(rms(part), 0.01) << t.name << " goes quiet in quarter " << q + 1;
        }
    }
}

TEST_F(Sounds, OneShotEffectsAreShort) {
    for (const auto& name : shippedSounds()) {
        if (isMusic(name) || isTimed(name)) continue;
        const Decoded d = decode(name);
        EXPECT_GT(d.seconds, 0.05) << name;
        EXPECT_LT(d.seconds, 2.5) << name;
    }
}

TEST_F(Sounds, MusicLoopsLastLongEnoughAndJoinWithoutAClick) {
    for (const auto& name : shippedSounds()) {
        if (!isMusic(name)) continue;
        const Decoded d = decode(name);
        EXPECT_GE(d.seconds, 15.0) << name;
        EXPECT_LE(d.seconds, 30.0) << name;
        ASSERT_GT(d.left.size(), 2u) << name;
        // Where the loop goes round, the wave jumps no further than it does anywhere inside.
        int inside = 0;
        for (size_t i = 1; i < d.left.size(); ++i) inside = std::max(inside, std::abs(d.left[i] - d.left[i - 1]));
        // When looping, the first sample follows the last, so this pair is the step heard at the
        // seam.
        const int seam = std::abs(d.left.front() - d.left.back());
        EXPECT_LE(seam, inside) << name;
        EXPECT_LT(std::abs(int(d.left.front())), 32768 / 20) << name << " does not start near silence";
    }
}
