/*
 * Turns sound and music requests into timed events and, when a backend is set, into calls on that
 * device. Effects and music first resolve their file name against the search folder. The event
 * then goes through record(), which stamps it with the director's game time, stores it while
 * recording is on and tells the listener. Except in playEffect(), where the backend's answer
 * decides the id, the event is recorded before the backend is called.
 */
#include "eng/Audio.h"

#include <algorithm>

#include "Files.h"
#include "eng/Director.h"

namespace eng {

AudioEngine::AudioEngine() = default;

AudioEngine& AudioEngine::instance() {
    static AudioEngine engine;
    return engine;
}

void AudioEngine::setBackend(std::unique_ptr<AudioBackend> backend) { backend_ = std::move(backend); }
void AudioEngine::setSearchPath(std::string folder) { folder_ = std::move(folder); }
void AudioEngine::setListener(std::function<void(const AudioEvent&)> listener) { listener_ = std::move(listener); }

std::string AudioEngine::resolve(const std::string& file, bool& found) {
    std::string path = files::joinPath(folder_, file);
    found = files::isRegularFile(path);
    // Names are kept as the caller gave them, once each, however often a missing file is asked
    // for.
    if (!found && std::find(missing_.begin(), missing_.end(), file) == missing_.end()) missing_.push_back(file);
    return path;
}

void AudioEngine::record(AudioEvent e) {
    e.time = Director::instance().gameTime();
    if (recording_) events_.push_back(e);
    if (listener_) listener_(e);  // its own copy: a listener may play sounds too
}

unsigned AudioEngine::playEffect(const std::string& file, bool loop) {
    unsigned id = 0;
    bool found = false;
    std::string path = resolve(file, found);
    if (found) {
        // Ids are handed out with or without a device, so the game runs the same muted.
        id = nextId_++;
        // Id 0 means that nothing was played, so the counter skips it when it wraps around.
        if (nextId_ == 0) nextId_ = 1;
        // A refusal by the backend becomes id 0. The number drawn stays used up, and the request
        // is still recorded.
        if (backend_ && !backend_->playEffect(path, loop, id)) id = 0;
    }
    record({0, AudioEvent::Kind::Effect, file, id});
    return id;
}

void AudioEngine::stopEffect(unsigned id) {
    record({0, AudioEvent::Kind::Stop, {}, id});
    // Id 0 is kept from the backend, so the result of a failed playEffect() can be passed in
    // unchecked; the stop is recorded all the same.
    if (backend_ && id != 0) backend_->stopEffect(id);
}

void AudioEngine::stopAllEffects() {
    record({0, AudioEvent::Kind::StopAll, {}, 0});
    if (backend_) backend_->stopAllEffects();
}

void AudioEngine::playBackgroundMusic(const std::string& file, bool loop) {
    music_ = file;
    musicPaused_ = false;
    bool found = false;
    std::string path = resolve(file, found);
    record({0, AudioEvent::Kind::Music, file, 0});
    // Also a missing track goes to the backend: it replaces the old one with silence.
    if (backend_) backend_->playMusic(path, loop);
}

void AudioEngine::pauseBackgroundMusic() {
    musicPaused_ = true;
    record({0, AudioEvent::Kind::PauseMusic, {}, 0});
    if (backend_) backend_->pauseMusic();
}

void AudioEngine::resumeBackgroundMusic() {
    musicPaused_ = false;
    record({0, AudioEvent::Kind::ResumeMusic, {}, 0});
    if (backend_) backend_->resumeMusic();
}

void AudioEngine::setVolumes(float music, float effects) {
    music = std::clamp(music, 0.0f, 1.0f);
    effects = std::clamp(effects, 0.0f, 1.0f);
    // Compared after clamping: with both volumes at 1, a request for 1.5 and 1 changes nothing and
    // makes neither an event nor a backend call.
    if (music == musicVolume_ && effects == effectsVolume_) return;
    musicVolume_ = music;
    effectsVolume_ = effects;
    record({0, AudioEvent::Kind::Volumes, {}, 0, music, effects});
    if (backend_) backend_->setVolumes(music, effects);
}

void AudioEngine::reset() {
    backend_.reset();
    listener_ = nullptr;
    folder_.clear();
    events_.clear();
    missing_.clear();
    music_.clear();
    musicPaused_ = false;
    musicVolume_ = effectsVolume_ = 1;
    recording_ = true;
    nextId_ = 1;
}

}  // namespace eng
