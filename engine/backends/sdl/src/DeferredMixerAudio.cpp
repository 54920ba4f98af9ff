#include "eng_sdl/DeferredMixerAudio.h"

namespace eng::sdl {

DeferredMixerAudio::~DeferredMixerAudio() {
    if (opener_.joinable()) opener_.join();
}

void DeferredMixerAudio::startOpening() {
    if (started_) return;
    started_ = true;
    opener_ = std::thread([this] { open(); });
}

void DeferredMixerAudio::open() {
    // The slow part runs unlocked: the game's calls meanwhile are kept or dropped.
    std::unique_ptr<MixerAudio> device = MixerAudio::open(channels_);
    std::lock_guard lock(mutex_);
    device_ = std::move(device);
    if (!device_ || !music_) return;
    device_->playMusic(music_->path, music_->loop);
    if (music_->paused) device_->pauseMusic();
    music_.reset();
}

bool DeferredMixerAudio::waitUntilOpened() {
    if (opener_.joinable()) opener_.join();
    std::lock_guard lock(mutex_);
    return device_ != nullptr;
}

bool DeferredMixerAudio::playEffect(const std::string& path, bool loop, unsigned id) {
    std::lock_guard lock(mutex_);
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

}  // namespace eng::sdl
