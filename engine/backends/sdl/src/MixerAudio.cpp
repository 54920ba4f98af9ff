#include "eng_sdl/MixerAudio.h"

#include <SDL.h>
#include <SDL_mixer.h>

#include <algorithm>
#include <map>
#include <vector>

#include "AlsaMessages.h"
#include "SdlSubsystems.h"
#include "eng/Log.h"
#include "eng_sdl/MixBus.h"

namespace eng::sdl {

namespace {
constexpr int kFrequency = 44100;
constexpr int kChunkSamples = 1024;
// Voices beyond the ones heard, where stopped sounds finish their fade.
constexpr int kFadingVoices = 8;
// A fading voice is halted once its fade has surely gone through the mix.
constexpr int kFadeEndMilliseconds = 60;

// One mixer device per process: SDL_mixer has a single output.
bool deviceOpen = false;

struct ChunkFree {
    void operator()(Mix_Chunk* c) const { Mix_FreeChunk(c); }
};
}  // namespace

void takeVoice(int channel, void* samples, int bytes, void* bus) {
    static_cast<MixBus*>(bus)->take(channel, static_cast<std::int16_t*>(samples), bytes / 2);
}

void finishBlock(void* bus, Uint8* stream, int bytes) {
    static_cast<MixBus*>(bus)->finish(reinterpret_cast<std::int16_t*>(stream), bytes / 2);
}

struct MixerAudio::Impl {
    // Who plays on each voice: the effect id (0 for none), the sound, whether
    // it loops and when it started, so the oldest voice can give way and a
    // stale id never stops a newer effect. A fading voice is on its way out
    // and belongs to no id.
    struct Voice {
        unsigned id = 0;
        std::uint64_t started = 0;
        Mix_Chunk* sound = nullptr;
        bool loop = false;
        bool fading = false;
    };
    std::vector<Voice> voices;
    int heardAtOnce = 0;  // voices that may sound at once, the fading ones aside
    std::uint64_t plays = 0;
    std::unique_ptr<MixBus> bus;
    std::map<std::string, std::unique_ptr<Mix_Chunk, ChunkFree>> chunks;  // null: unreadable
    Mix_Music* music = nullptr;

    Mix_Chunk* chunk(const std::string& path) {
        auto found = chunks.find(path);
        if (found == chunks.end()) {
            Mix_Chunk* c = Mix_LoadWAV(path.c_str());
            if (!c) logUnreadableAsset(path, Mix_GetError());
            found = chunks.emplace(path, c).first;
        }
        return found->second.get();
    }

    // Sums every voice on the mixing bus: opened with the device.
    void attachBus(int voiceCount) {
        int rate = 0, channels = 0;
        Uint16 format = 0;
        Mix_QuerySpec(&rate, &format, &channels);
        voices.resize(std::size_t(Mix_AllocateChannels(voiceCount + kFadingVoices)));
        heardAtOnce = std::min(voiceCount, int(voices.size()));
        bus = std::make_unique<MixBus>(int(voices.size()), channels, rate);
        Mix_SetPostMix(finishBlock, bus.get());
    }

    bool heard(int ch) const { return !voices[std::size_t(ch)].fading && Mix_Playing(ch); }

    // The oldest heard voice; -1 when none is heard.
    int oldestHeard() const {
        int oldest = -1;
        for (int ch = 0; ch < int(voices.size()); ++ch) {
            if (!heard(ch)) continue;
            if (oldest < 0 || voices[std::size_t(ch)].started < voices[std::size_t(oldest)].started) oldest = ch;
        }
        return oldest;
    }
    int heardCount() const {
        int n = 0;
        for (int ch = 0; ch < int(voices.size()); ++ch) n += heard(ch);
        return n;
    }
    // The heard voice already playing this sound the same way; -1 when none is.
    int voicePlaying(Mix_Chunk* sound, bool loop) const {
        for (int ch = 0; ch < int(voices.size()); ++ch) {
            const Voice& v = voices[std::size_t(ch)];
            if (heard(ch) && v.sound == sound && v.loop == loop) return ch;
        }
        return -1;
    }

    void fadeOut(int ch) {
        if (ch < 0) return;
        bus->fadeOut(ch);
        Mix_ExpireChannel(ch, kFadeEndMilliseconds);
        voices[std::size_t(ch)].fading = true;
        voices[std::size_t(ch)].id = 0;
    }

    // A silent voice for a new sound: a free one, else the oldest fading one,
    // else the oldest of all, cut short.
    int voiceForNewSound() {
        int chosen = -1;
        for (int ch = 0; ch < int(voices.size()); ++ch) {
            if (!Mix_Playing(ch)) return ch;
            const Voice& v = voices[std::size_t(ch)];
            const bool better = chosen < 0 || v.fading > voices[std::size_t(chosen)].fading ||
                                (v.fading == voices[std::size_t(chosen)].fading &&
                                 v.started < voices[std::size_t(chosen)].started);
            if (better) chosen = ch;
        }
        bus->abruptly([&] { Mix_HaltChannel(chosen); });
        return chosen;
    }

    int voiceOf(unsigned id) const {
        if (id == 0) return -1;
        for (int ch = 0; ch < int(voices.size()); ++ch)
            if (voices[std::size_t(ch)].id == id && heard(ch)) return ch;
        return -1;
    }

    void freeMusic() {
        if (!music) return;
        Mix_HaltMusic();
        Mix_FreeMusic(music);
        music = nullptr;
    }
};

std::unique_ptr<MixerAudio> MixerAudio::open(int channels) {
    routeAlsaMessagesToLog();
    if (deviceOpen || channels <= 0 || !acquireSubsystem(SDL_INIT_AUDIO)) return nullptr;
    if ((Mix_Init(MIX_INIT_OGG) & MIX_INIT_OGG) == 0) logProblem("SDL_mixer has no OGG support: %s", Mix_GetError());
    if (Mix_OpenAudio(kFrequency, MIX_DEFAULT_FORMAT, 2, kChunkSamples) != 0) {
        log("no sound device: %s", Mix_GetError());
        Mix_Quit();
        releaseSubsystem(SDL_INIT_AUDIO);
        return nullptr;
    }
    deviceOpen = true;
    auto impl = std::make_unique<Impl>();
    impl->attachBus(channels);
    return std::unique_ptr<MixerAudio>(new MixerAudio(std::move(impl)));
}

MixerAudio::MixerAudio(std::unique_ptr<Impl> impl) : impl_(std::move(impl)) {}

MixerAudio::~MixerAudio() {
    Mix_SetPostMix(nullptr, nullptr);
    Mix_HaltChannel(-1);
    impl_->freeMusic();
    impl_->chunks.clear();
    Mix_CloseAudio();
    Mix_Quit();
    releaseSubsystem(SDL_INIT_AUDIO);
    deviceOpen = false;
}

bool MixerAudio::playEffect(const std::string& path, bool loop, unsigned id) {
    Mix_Chunk* c = impl_->chunk(path);
    if (!c || impl_->heardAtOnce == 0) return false;
    // A sound started again while it still sounds goes on under the new id
    // instead of starting over: a sound restarted every frame runs on
    // smoothly, and two starts in one frame are heard once.
    if (const int sounding = impl_->voicePlaying(c, loop); sounding >= 0) {
        impl_->voices[std::size_t(sounding)].id = id;
        return true;
    }
    if (impl_->heardCount() >= impl_->heardAtOnce) impl_->fadeOut(impl_->oldestHeard());
    const int channel = impl_->voiceForNewSound();
    // The voice's samples go through the bus from its very first block.
    impl_->bus->start(channel);
    if (!Mix_RegisterEffect(channel, takeVoice, nullptr, impl_->bus.get()) ||
        Mix_PlayChannel(channel, c, loop ? -1 : 0) < 0) {
        Mix_HaltChannel(channel);
        return false;
    }
    impl_->voices[std::size_t(channel)] = {id, ++impl_->plays, c, loop, false};
    return true;
}

void MixerAudio::stopEffect(unsigned id) { impl_->fadeOut(impl_->voiceOf(id)); }

void MixerAudio::stopAllEffects() {
    for (int ch = 0; ch < int(impl_->voices.size()); ++ch)
        if (impl_->heard(ch)) impl_->fadeOut(ch);
}

int MixerAudio::channelOf(unsigned id) const { return impl_->voiceOf(id); }

void MixerAudio::playMusic(const std::string& path, bool loop) {
    impl_->bus->abruptly([&] {
        impl_->freeMusic();
        impl_->music = Mix_LoadMUS(path.c_str());
        if (!impl_->music) {
            logUnreadableAsset(path, Mix_GetError());
            return;
        }
        if (Mix_PlayMusic(impl_->music, loop ? -1 : 1) != 0)
            logProblem("cannot play music %s: %s", path.c_str(), Mix_GetError());
    });
}

void MixerAudio::pauseMusic() { impl_->bus->abruptly(Mix_PauseMusic); }
void MixerAudio::resumeMusic() { impl_->bus->abruptly(Mix_ResumeMusic); }
void MixerAudio::setVolumes(float music, float effects) { impl_->bus->setGains(music, effects); }
bool MixerAudio::isMusicPlaying() const { return impl_->music && Mix_PlayingMusic() && !Mix_PausedMusic(); }
bool MixerAudio::isMusicPaused() const { return impl_->music && Mix_PausedMusic(); }

}  // namespace eng::sdl
