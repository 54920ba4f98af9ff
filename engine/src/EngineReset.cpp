/*
 * Returns the engine's shared services to their starting settings so that a new run can begin in
 * the same process. Listeners are detached first, and the scene is torn down before the services
 * it may call lose their settings.
 */
#include "eng/EngineReset.h"

#include "eng/Audio.h"
#include "eng/Clock.h"
#include "eng/Director.h"
#include "eng/Label.h"
#include "eng/Log.h"
#include "eng/ParticleSystem.h"
#include "eng/TextureCache.h"
#include "eng/UserDefault.h"

namespace eng {

void resetEngine() {
    auto& director = Director::instance();
    director.setSceneChangeListener(nullptr);
    AudioEngine::instance().setListener(nullptr);
    resetLogSink();
    forgetUnreadableAssets();
    director.reset();
    View::shared()->setFrameSize(1024, 768);
    Clock::instance().reset();
    restartParticleStreams();

    auto& textures = TextureCache::instance();
    textures.setSearchPath("");
    textures.setImageProbe(nullptr);
    textures.removeAll();

    // Comes after the director's reset, so that events recorded while the scene exits are wiped as
    // well.
    AudioEngine::instance().reset();

    auto& store = UserDefault::instance();
    store.setFilePath("");
    store.setKnownKeys({});
    store.setBeforeSave(nullptr);
    store.clear();

    setTextMeasure(nullptr);
}

}  // namespace eng
