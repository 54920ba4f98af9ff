// The mixer backend on SDL's "disk" audio driver: a real device that writes
// what it plays to a file, so the output can be checked and no speaker is needed.
#include <gtest/gtest.h>

#include <chrono>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <numbers>
#include <thread>
#include <vector>

#include "DiskAudio.h"
#include "ScopedEnv.h"
#include "TestFiles.h"
#include "eng/Audio.h"
#include "eng_sdl/DeferredMixerAudio.h"
#include "eng_sdl/MixerAudio.h"

namespace {

using eng::sdl::MixerAudio;

// A 440 Hz sine, mono, 16-bit, 44.1 kHz, as a WAV file.
void writeTone(const std::string& path, double seconds, double amplitude = 16000) {
    const std::uint32_t rate = 44100, samples = std::uint32_t(seconds * rate), bytes = samples * 2;
    std::ofstream out(path, std::ios::binary);
    auto u32 = [&](std::uint32_t v) { out.write(reinterpret_cast<const char*>(&v), 4); };
    auto u16 = [&](std::uint16_t v) { out.write(reinterpret_cast<const char*>(&v), 2); };
    out.write("RIFF", 4);
    u32(36 + bytes);
    out.write("WAVEfmt ", 8);
    u32(16);
    u16(1);  // PCM
    u16(1);  // mono
    u32(rate);
    u32(rate * 2);
    u16(2);
    u16(16);
    out.write("data", 4);
    u32(bytes);
    for (std::uint32_t i = 0; i < samples; ++i) {
        u16(std::uint16_t(std::int16_t(amplitude * std::sin(i * 2 * std::numbers::pi * 440 / rate))));
    }
}

class MixerAudioTest : public ::testing::Test {
protected:
    MixerAudioTest() : driver_("SDL_AUDIODRIVER", "disk"), output_("SDL_DISKAUDIOFILE", dir.file("output.raw")) {
        writeTone(dir.file("tone.wav"), 0.5);
        writeTone(dir.file("other.wav"), 0.5);
    }
    std::string tone() const { return dir.file("tone.wav"); }
    std::string other() const { return dir.file("other.wav"); }
    // Another sound file each time (the same tone under new names): copies of
    // one sound share a voice, different sounds each take their own.
    std::string newSound(double amplitude = 16000) {
        const std::string path = dir.file("sound" + std::to_string(++sounds_) + ".wav");
        writeTone(path, 0.5, amplitude);
        return path;
    }

    // Lets the device write at least `seconds` of sound to its file.
    void letPlay(double seconds) {
        const auto bytes = std::uintmax_t(seconds * 44100 * 4);
        const auto giveUp = std::chrono::steady_clock::now() + std::chrono::seconds(30);
        std::error_code ec;
        while (std::filesystem::file_size(outputFile(), ec) < bytes && std::chrono::steady_clock::now() < giveUp)
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    std::string outputFile() const { return dir.file("output.raw"); }
    int peak() const { return readDiskAudio(outputFile()).peak(); }

    TempDir dir;

private:
    ScopedEnv driver_, output_;
    int sounds_ = 0;
};

TEST_F(MixerAudioTest, AStaleIdDoesNotStopALaterEffectOnTheSameVoice) {
    auto audio = MixerAudio::open(2);
    ASSERT_TRUE(audio);
    ASSERT_TRUE(audio->playEffect(tone(), true, 1));
    const int voice = audio->channelOf(1);
    ASSERT_GE(voice, 0);
    audio->stopEffect(1);
    EXPECT_FALSE(audio->isPlaying(1));

    // Later effects go round every voice until one takes the stopped one's.
    unsigned onTheSameVoice = 0;
    for (unsigned id = 2; id < 40 && !onTheSameVoice; ++id) {
        ASSERT_TRUE(audio->playEffect(newSound(), true, id));
        if (audio->channelOf(id) == voice) onTheSameVoice = id;
    }
    ASSERT_NE(onTheSameVoice, 0u);
    audio->stopEffect(1);
    EXPECT_TRUE(audio->isPlaying(onTheSameVoice));
    audio->stopEffect(onTheSameVoice);
    EXPECT_FALSE(audio->isPlaying(onTheSameVoice));
}

TEST_F(MixerAudioTest, TheOldestVoiceGivesWayWhenAllAreBusy) {
    auto audio = MixerAudio::open(2);
    ASSERT_TRUE(audio);
    ASSERT_TRUE(audio->playEffect(tone(), true, 1));
    ASSERT_TRUE(audio->playEffect(other(), true, 2));
    ASSERT_TRUE(audio->playEffect(newSound(), true, 3));
    EXPECT_FALSE(audio->isPlaying(1));
    EXPECT_TRUE(audio->isPlaying(2));
    EXPECT_TRUE(audio->isPlaying(3));

    audio->stopEffect(1);  // long gone: stops nothing
    EXPECT_TRUE(audio->isPlaying(2));
    EXPECT_TRUE(audio->isPlaying(3));

    ASSERT_TRUE(audio->playEffect(tone(), true, 4));  // 2 is the oldest now
    EXPECT_FALSE(audio->isPlaying(2));
    EXPECT_TRUE(audio->isPlaying(3));
    EXPECT_TRUE(audio->isPlaying(4));
}

TEST_F(MixerAudioTest, AnEffectStartedAgainWhileItSoundsGoesOnUnderTheNewId) {
    // A looping sound, and a one-shot long enough to be sounding still however
    // slowly the machine runs; either way round the loop flag, a new voice.
    writeTone(dir.file("long.wav"), 30);
    for (bool loop : {true, false}) {
        SCOPED_TRACE(loop ? "looping" : "one-shot");
        auto audio = MixerAudio::open(4);
        ASSERT_TRUE(audio);
        const std::string sound = loop ? tone() : dir.file("long.wav");
        ASSERT_TRUE(audio->playEffect(sound, loop, 1));
        const int voice = audio->channelOf(1);
        ASSERT_GE(voice, 0);
        ASSERT_TRUE(audio->playEffect(sound, loop, 2));
        EXPECT_EQ(audio->channelOf(2), voice);
        EXPECT_FALSE(audio->isPlaying(1)) << "the old id still owns the voice";
        audio->stopEffect(1);  // stops nothing any more
        EXPECT_TRUE(audio->isPlaying(2));

        ASSERT_TRUE(audio->playEffect(sound, !loop, 3));  // played the other way: a voice of its own
        EXPECT_NE(audio->channelOf(3), voice);
        audio->stopEffect(2);
        EXPECT_FALSE(audio->isPlaying(2));
        ASSERT_TRUE(audio->playEffect(sound, loop, 4));  // after a stop it starts anew
        EXPECT_TRUE(audio->isPlaying(4));
        EXPECT_NE(audio->channelOf(4), audio->channelOf(3));
    }
}

TEST_F(MixerAudioTest, TwoStartsOfOneSoundInOneFrameAreHeardOnce) {
    auto audio = MixerAudio::open();
    ASSERT_TRUE(audio);
    ASSERT_TRUE(audio->playEffect(tone(), true, 1));
    ASSERT_TRUE(audio->playEffect(tone(), true, 2));
    letPlay(0.4);
    audio.reset();
    // Two copies would add up to nearly twice the tone's 16000.
    EXPECT_GT(peak(), 15000);
    EXPECT_LT(peak(), 16500);
}

TEST_F(MixerAudioTest, StoppingFadesOutWithoutAClick) {
    auto audio = MixerAudio::open(2);
    ASSERT_TRUE(audio);
    ASSERT_TRUE(audio->playEffect(tone(), true, 1));
    letPlay(0.3);
    audio->stopEffect(1);
    ASSERT_TRUE(audio->playEffect(other(), true, 2));
    letPlay(0.6);
    for (unsigned id = 3; id <= 5; ++id) {  // the oldest voice of two gives way, fading out
        ASSERT_TRUE(audio->playEffect(newSound(), true, id));
        letPlay(0.4 + 0.2 * id);
    }
    audio.reset();
    const DiskAudio sound = readDiskAudio(outputFile());
    ASSERT_GT(sound.samples.size(), std::size_t(2 * 44100));
    // No step between samples larger than the tone's own steepest (16000 at 440 Hz),
    // which copies of it in step with one another multiply.
    int steepest = 0;
    for (std::size_t i = 2; i < sound.samples.size(); ++i)
        steepest = std::max(steepest, std::abs(sound.samples[i] - sound.samples[i - 2]));
    EXPECT_GT(sound.peak(), 8000);
    EXPECT_LT(steepest, 3 * 1003 + 200) << "a stop clicked";
}

TEST_F(MixerAudioTest, ManyLoudSoundsAtOnceNeverReachFullScale) {
    auto audio = MixerAudio::open();
    ASSERT_TRUE(audio);
    for (unsigned id = 1; id <= 18; ++id) ASSERT_TRUE(audio->playEffect(newSound(30000), true, id));
    audio->playMusic(tone(), true);
    letPlay(0.4);
    audio.reset();
    const DiskAudio sound = readDiskAudio(outputFile());
    EXPECT_EQ(sound.fullScaleFrames(), 0u);
    EXPECT_GT(sound.peak(), 25000) << "limited far more than needed";
}

TEST_F(MixerAudioTest, StopAllSilencesEveryVoiceAndPlayingGoesOn) {
    auto audio = MixerAudio::open(4);
    ASSERT_TRUE(audio);
    for (unsigned id = 1; id <= 3; ++id) ASSERT_TRUE(audio->playEffect(newSound(), true, id));
    audio->stopAllEffects();
    for (unsigned id = 1; id <= 3; ++id) EXPECT_FALSE(audio->isPlaying(id)) << id;
    EXPECT_TRUE(audio->playEffect(tone(), true, 4));
    EXPECT_TRUE(audio->isPlaying(4));
}

TEST_F(MixerAudioTest, UnplayableFilesAreRefused) {
    writeTextFile(dir.file("noise.ogg"), "not a sound at all");
    auto audio = MixerAudio::open(4);
    ASSERT_TRUE(audio);
    for (const std::string& path : {dir.file("missing.ogg"), dir.file("noise.ogg"), dir.path()}) {
        EXPECT_FALSE(audio->playEffect(path, false, 7)) << path;
        EXPECT_FALSE(audio->isPlaying(7));
    }
    EXPECT_TRUE(audio->playEffect(tone(), false, 8));  // a good file still plays after bad ones
}

TEST_F(MixerAudioTest, MusicPausesResumesAndIsReplaced) {
    auto audio = MixerAudio::open(4);
    ASSERT_TRUE(audio);
    audio->playMusic(tone(), true);
    EXPECT_TRUE(audio->isMusicPlaying());
    audio->pauseMusic();
    EXPECT_TRUE(audio->isMusicPaused());
    EXPECT_FALSE(audio->isMusicPlaying());
    audio->resumeMusic();
    EXPECT_TRUE(audio->isMusicPlaying());
    audio->playMusic(other(), true);
    EXPECT_TRUE(audio->isMusicPlaying());
    audio->playMusic(dir.file("missing.ogg"), true);  // the old track does not go on
    EXPECT_FALSE(audio->isMusicPlaying());
    EXPECT_FALSE(audio->isMusicPaused());
}

TEST_F(MixerAudioTest, OneDeviceAtATime) {
    auto first = MixerAudio::open();
    ASSERT_TRUE(first);
    EXPECT_FALSE(MixerAudio::open());
    first.reset();
    EXPECT_TRUE(MixerAudio::open());
}

TEST_F(MixerAudioTest, NoDeviceGivesNoBackend) {
    ScopedEnv none("SDL_AUDIODRIVER", "no-such-driver");
    EXPECT_FALSE(MixerAudio::open());
}

TEST_F(MixerAudioTest, AnEffectThroughTheAudioEngineIsHeard) {
    auto& engine = eng::AudioEngine::instance();
    engine.reset();
    engine.setSearchPath(dir.path());
    engine.setBackend(MixerAudio::open());
    EXPECT_NE(engine.playEffect("tone.wav"), 0u);
    letPlay(0.4);
    engine.reset();  // closes the device, which finishes the file
    EXPECT_GT(peak(), 8000);
}

TEST_F(MixerAudioTest, NothingPlayedIsSilence) {
    auto audio = MixerAudio::open();
    ASSERT_TRUE(audio);
    letPlay(0.4);
    audio.reset();
    ASSERT_GT(std::filesystem::file_size(outputFile()), 0u);
    EXPECT_EQ(peak(), 0);
}

// The device opened on a thread of its own while the game goes on: what was
// asked for meanwhile is what is heard once it is open.
TEST_F(MixerAudioTest, MusicAskedBeforeTheDeviceOpensIsHeardOnceItIs) {
    eng::sdl::DeferredMixerAudio audio(4);
    EXPECT_TRUE(audio.playEffect(tone(), false, 1));  // silent, as when muted
    audio.playMusic(other(), true);
    audio.playMusic(tone(), true);  // the last track asked for is the one
    audio.startOpening();
    ASSERT_TRUE(audio.waitUntilOpened());
    letPlay(0.4);
    audio.stopAllEffects();
    EXPECT_GT(peak(), 8000);
}

TEST_F(MixerAudioTest, MusicPausedBeforeTheDeviceOpensStaysPausedUntilResumed) {
    struct Case {
        bool resumed;
        bool heard;
    };
    for (Case c : {Case{false, false}, Case{true, true}}) {
        SCOPED_TRACE(c.resumed ? "paused, then resumed" : "paused");
        std::filesystem::remove(outputFile());
        {
            eng::sdl::DeferredMixerAudio audio(4);
            audio.playMusic(tone(), true);
            audio.pauseMusic();
            if (c.resumed) audio.resumeMusic();
            audio.startOpening();
            ASSERT_TRUE(audio.waitUntilOpened());
            letPlay(0.4);
        }  // closing the device finishes its file
        EXPECT_EQ(peak() > 8000, c.heard) << peak();
    }
}

TEST_F(MixerAudioTest, NoDeviceOpeningBehindTheGameLeavesItSilent) {
    ScopedEnv none("SDL_AUDIODRIVER", "no-such-driver");
    eng::sdl::DeferredMixerAudio audio(4);
    audio.playMusic(tone(), true);
    audio.startOpening();
    EXPECT_FALSE(audio.waitUntilOpened());
    EXPECT_TRUE(audio.playEffect(tone(), false, 1));  // the game plays on as when muted
    audio.stopEffect(1);
    audio.pauseMusic();
    audio.resumeMusic();
}

TEST_F(MixerAudioTest, ADeviceNeverAskedForIsNeverOpened) {
    eng::sdl::DeferredMixerAudio audio(4);
    audio.playMusic(tone(), true);
    EXPECT_FALSE(audio.waitUntilOpened());
    EXPECT_FALSE(std::filesystem::exists(outputFile()));
    EXPECT_TRUE(MixerAudio::open());  // nothing holds the one device
}

}  // namespace

// The corner's volumes are gains: half is about 6 dB below the whole, measured
// on what the device wrote, for the music and for the effects alike.
TEST_F(MixerAudioTest, VolumesAreGainsOnTheMusicAndOnTheEffects) {
    enum class Part { Music, Effects };
    auto levelAt = [this](Part part, float volume) {
        std::filesystem::remove(outputFile());
        auto audio = MixerAudio::open();
        if (!audio) return std::nan("");
        audio->setVolumes(part == Part::Music ? volume : 1, part == Part::Effects ? volume : 1);
        if (part == Part::Music) audio->playMusic(tone(), true);
        if (part == Part::Effects) audio->playEffect(tone(), true, 1);
        letPlay(0.6);
        audio.reset();
        const DiskAudio sound = readDiskAudio(outputFile());
        // Past the first blocks, where the sound starts.
        double sum = 0;
        std::size_t count = 0;
        for (std::size_t i = 44100 / 5 * 2; i < sound.samples.size(); ++i, ++count)
            sum += double(sound.samples[i]) * sound.samples[i];
        return count ? 10 * std::log10(sum / double(count)) : std::nan("");
    };
    for (Part part : {Part::Music, Part::Effects}) {
        SCOPED_TRACE(part == Part::Music ? "music" : "effects");
        const double whole = levelAt(part, 1), half = levelAt(part, 0.5f), quarter = levelAt(part, 0.25f);
        EXPECT_NEAR(whole - half, 6.02, 0.3);
        EXPECT_NEAR(whole - quarter, 12.04, 0.3);
        levelAt(part, 0);
        EXPECT_EQ(peak(), 0) << "off is silent";
    }
}
