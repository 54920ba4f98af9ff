/*
 * Plays a sound and sets a timer that calls play() again; each call overwrites soundId_, so stop()
 * reaches the newest instance and cancels the timer.
 */
#include "sound/LoopingSound.h"

#include "state/GameConf.h"

eng::RefPtr<LoopingSound> LoopingSound::addTo(eng::Node* owner, const char* soundName, float every) {
    eng::RefPtr<LoopingSound> sound(new LoopingSound(soundName, every));
    owner->addChild(sound);
    return sound;
}

void LoopingSound::play(float) {
    soundId_ = GameConf::playEffectt(soundName_);
    unschedule(&LoopingSound::play);
    schedule(&LoopingSound::play, every_);
}

void LoopingSound::stop() {
    GameConf::stopEffect(soundId_);
    unschedule(&LoopingSound::play);
}
