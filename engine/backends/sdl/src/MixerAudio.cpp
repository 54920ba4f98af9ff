#include "eng_sdl/MixerAudio.h"

#include <SDL.h>
#include <SDL_mixer.h>

#include <map>
#include <vector>

#include "AlsaMessages.h"
#include "SdlSubsystems.h"
#include "eng/Log.h"

namespace eng::sdl {

namespace {
constexpr int kFrequency = 44100;
constexpr int kChunkSamples = 1024;

// One mixer device per process: SDL_mixer has a single output.
bool deviceOpen = false;

struct ChunkFree {
    void operator()(Mix_Chunk* c) const { Mix_FreeChunk(c); }
};
}  // namespace

struct MixerAudio::Impl {
    // Who plays on each voice: the effect id (0 for none) and when it started,
    // so the oldest voice can be stolen and a stale id never stops a newer effect.
    struct Voice {
        unsigned id = 0;
        std::uint64_t started = 0;
    };
    std::vector<Voice> voices;
    std::uint64_t plays = 0;
    std::map<std::string, std::unique_ptr<Mix_Chunk, ChunkFree>> chunks;  // null: unreadable
    Mix_Music* music = nullptr;

    Mix_Chunk* chunk(const std::string& path) {
        auto found = chunks.find(path);
        if (found == chunks.end()) {
            Mix_Chunk* c = Mix_LoadWAV(path.c_str());
            if (!c) logProblem("cannot play %s: %s", path.c_str(), Mix_GetError());
            found = chunks.emplace(path, c).first;
        }
        return found->second.get();
    }

    int oldestVoice() const {
        int oldest = 0;
        for (int ch = 1; ch < int(voices.size()); ++ch)
            if (voices[std::size_t(ch)].started < voices[std::size_t(oldest)].started) oldest = ch;
        return oldest;
    }

    int voiceOf(unsigned id) const {
        if (id == 0) return -1;
        for (int ch = 0; ch < int(voices.size()); ++ch)
            if (voices[std::size_t(ch)].id == id && Mix_Playing(ch)) return ch;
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
    impl->voices.resize(std::size_t(Mix_AllocateChannels(channels)));
    return std::unique_ptr<MixerAudio>(new MixerAudio(std::move(impl)));
}

MixerAudio::MixerAudio(std::unique_ptr<Impl> impl) : impl_(std::move(impl)) {}

MixerAudio::~MixerAudio() {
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
    if (!c || impl_->voices.empty()) return false;
    int loops = loop ? -1 : 0;
    int channel = Mix_PlayChannel(-1, c, loops);
    if (channel < 0) {  // every voice busy: the oldest one gives way
        channel = impl_->oldestVoice();
        Mix_HaltChannel(channel);
        channel = Mix_PlayChannel(channel, c, loops);
        if (channel < 0) return false;
    }
    impl_->voices[std::size_t(channel)] = {id, ++impl_->plays};
    return true;
}

void MixerAudio::stopEffect(unsigned id) {
    int channel = impl_->voiceOf(id);
    if (channel < 0) return;
    Mix_HaltChannel(channel);
    impl_->voices[std::size_t(channel)].id = 0;
}

void MixerAudio::stopAllEffects() {
    Mix_HaltChannel(-1);
    for (auto& voice : impl_->voices) voice.id = 0;
}

int MixerAudio::channelOf(unsigned id) const { return impl_->voiceOf(id); }

void MixerAudio::playMusic(const std::string& path, bool loop) {
    impl_->freeMusic();
    impl_->music = Mix_LoadMUS(path.c_str());
    if (!impl_->music) {
        logProblem("cannot play music %s: %s", path.c_str(), Mix_GetError());
        return;
    }
    if (Mix_PlayMusic(impl_->music, loop ? -1 : 1) != 0) logProblem("cannot play music %s: %s", path.c_str(), Mix_GetError());
}

void MixerAudio::pauseMusic() { Mix_PauseMusic(); }
void MixerAudio::resumeMusic() { Mix_ResumeMusic(); }
bool MixerAudio::isMusicPlaying() const { return impl_->music && Mix_PlayingMusic() && !Mix_PausedMusic(); }
bool MixerAudio::isMusicPaused() const { return impl_->music && Mix_PausedMusic(); }

}  // namespace eng::sdl
