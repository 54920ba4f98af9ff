/*
 * Hands a sound device from an opener thread to the game's calls. Both sides meet under mutex_:
 * until device_ is set, calls store music and volumes and drop effects, and open() then replays
 * what was stored; afterwards calls go straight to the device. The destructor joins the opener,
 * which works on this object through a raw pointer.
 */
#include "eng_sdl/DeferredMixerAudio.h"

#include <SDL_thread.h>

namespace eng::sdl {

DeferredMixerAudio::~DeferredMixerAudio() { join(); }

void DeferredMixerAudio::join() {
    if (!opener_) return;
    SDL_WaitThread(opener_, nullptr);
    opener_ = nullptr;
}

void DeferredMixerAudio::startOpening() {
    if (started_) return;
    started_ = true;
    opener_ = SDL_CreateThread(&DeferredMixerAudio::open, "sound device", this);
    if (!opener_) open(this);  // no thread to be had: open it here
}

int DeferredMixerAudio::open(void* self) {
    auto& audio = *static_cast<DeferredMixerAudio*>(self);
    // The slow part runs unlocked: the game's calls meanwhile are kept or dropped.
    std::unique_ptr<MixerAudio> device = MixerAudio::open(audio.channels_);
    // Held to the end, so no call can slip between the device appearing and the kept music and
    // volumes reaching it.
    std::lock_guard lock(audio.mutex_);
    audio.device_ = std::move(device);
    if (audio.device_) audio.device_->setVolumes(audio.musicVolume_, audio.effectsVolume_);
    if (audio.device_ && audio.music_) {
        audio.device_->playMusic(audio.music_->path, audio.music_->loop);
        if (audio.music_->paused) audio.device_->pauseMusic();
        audio.music_.reset();
    }
    // Set last, and atomic because stillOpening() reads it without the lock.
    audio.openingEnded_ = true;
    return 0;
}

bool DeferredMixerAudio::waitUntilOpened() {
    // Joined before locking: the opener needs mutex_ to finish, so waiting for it with the lock
    // held would deadlock.
    join();
    std::lock_guard lock(mutex_);
    return device_ != nullptr;
}

bool DeferredMixerAudio::playEffect(const std::string& path, bool loop, unsigned id) {
    std::lock_guard lock(mutex_);
    // Without a device this reports success, whatever the path.
    return device_ ? device_->playEffect(path, loop, id) : true;
}

void DeferredMixerAudio::stopEffect(unsigned id) {
    std::lock_guard lock(mutex_);
    if (device_) device_->stopEffect(id);
}

void DeferredMixerAudio::stopAllEffects() {
    std::lock_guard lock(mutex_);
    if (device_) device_->stopAllEffects();
}

void DeferredMixerAudio::playMusic(const std::string& path, bool loop) {
    std::lock_guard lock(mutex_);
    if (device_) {
        device_->playMusic(path, loop);
    } else {
        // Only the latest request is kept, and it starts unpaused even if the one before was
        // paused.
        music_ = Music{path, loop, false};
    }
}

void DeferredMixerAudio::pauseMusic() {
    std::lock_guard lock(mutex_);
    if (device_) {
        device_->pauseMusic();
    } else if (music_) {
        music_->paused = true;
    }
}

void DeferredMixerAudio::resumeMusic() {
    std::lock_guard lock(mutex_);
    if (device_) {
        device_->resumeMusic();
    } else if (music_) {
        music_->paused = false;
    }
}

void DeferredMixerAudio::setVolumes(float music, float effects) {
    std::lock_guard lock(mutex_);
    musicVolume_ = music;
    effectsVolume_ = effects;
    if (device_) device_->setVolumes(music, effects);
}

}  // namespace eng::sdl
