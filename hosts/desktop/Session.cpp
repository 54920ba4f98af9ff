/*
 * Sets up one run of the game on the desktop and passes frames, touches and window events on to
 * the engine. start comes before the rest: it opens the data folder and the logs, ties the
 * engine's shared instances to this object's files, sound and links, and then starts the game. The
 * listeners and the log sink point back into this object, so the destructor resets the engine
 * while the members still exist. Game time moves by a fixed step a frame, whatever real time has
 * passed.
 */
#include "Session.h"

#include <cxxabi.h>

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <iostream>
#include <set>
#include <stdexcept>
#include <typeinfo>

#include "AssetCheck.h"
#include "AssetFolder.h"
#include "DataFolderChoice.h"
#include "app/GameReset.h"
#include "app/StartupGlue.h"
#include "bridge/HostBridge.h"
#include "eng/Engine.h"
#include "eng_sdl/Capture.h"
#include "eng_sdl/DeferredMixerAudio.h"
#include "eng_sdl/TrueTypeText.h"
#include "gate/LinkInFront.h"
#include "hand/Demonstration.h"
#include "pace/Pace.h"
#include "state/GameConf.h"
#include "state/GamePrefs.h"
#include "words/LanguageChoice.h"
#include "words/Words.h"

namespace {

// The same rate at which ScriptPlayer turns seconds into frames; if the two differed, a script's
// waits would no longer match game time.
constexpr double kFrameSeconds = 1.0 / 60;

// The demangler hands back a buffer from malloc, or null when it fails, in which case the raw name
// is used. The text is copied before the buffer is freed, and freeing null does nothing.
std::string demangled(const std::type_info& type) {
    int status = 0;
    char* name = abi::__cxa_demangle(type.name(), nullptr, nullptr, &status);
    std::string result = status == 0 && name ? name : type.name();
    std::free(name);
    return result;
}

// The class of the scene's first layer, which is what the player sees.
std::string sceneName(eng::Scene* scene) {
    // Children are tried in order, and typeid on the object gives its real class and not
    // eng::Layer. A scene without a layer is named by its own class.
    for (const auto& child : scene->getChildren()) {
        if (auto* layer = dynamic_cast<eng::Layer*>(child.get())) return demangled(typeid(*layer));
    }
    return demangled(typeid(*scene));
}

std::string gameTimeText() {
    char text[32];
    std::snprintf(text, sizeof text, "%.3f", eng::Director::instance().gameTime());
    return text;
}

// Problems always reach standard error; every line goes to the log file, and
// to standard error as well when verbose.
eng::LogSink logRouting(LineFile* file, bool verbose) {
    // The sink keeps the bare pointer, so the file must outlive it or the sink be replaced first,
    // as the destructor does.
    return [file, verbose](eng::LogLevel level, const std::string& line) {
        if (file && file->isOpen()) file->write(line);
        if (verbose || level == eng::LogLevel::Problem) std::cerr << line << '\n';
    };
}

std::string assetFolder() {
    std::string folder = chooseAssetFolder(assetPlaces());
    if (folder.empty()) {
        throw std::runtime_error(
            "cannot find the game's pictures and sounds: no share/games/loorush beside the "
            "program; set LOORUSH_ASSETS to their folder");
    }
    return folder;
}

}  // namespace

Session::Session(const Options& options) : options_(options) {}

Session::~Session() {
    // The run's logs end with the run: the resets detach every listener before
    // the scene is taken down, so that nothing reaches a closed file, and a
    // later session in this process starts as in a new one.
    resetGame();
    eng::resetEngine();
    // Replaced last, so that lines logged during the resets can still go to the log file. The new
    // sink holds no pointer to log_, which is destroyed next.
    eng::setLogSink(logRouting(nullptr, false));
}

// The data folder goes first, so that a folder another run holds stops this one before it opens a
// log. A second call does nothing.
void Session::start() {
    if (started_) return;
    openDataFolder();
    openLogs();
    setUpEngine();
    // Set only once the setup has succeeded; if it threw, the background, focus and surface calls
    // stay without effect.
    started_ = true;
    startupGlue::libraryLoaded(nullptr);  // the desktop has no virtual machine to record
    startupGlue::surfaceCreated(options_.width, options_.height);
}

// Having no folder, or one that can only be read, lets the game play on unsaved, while a busy one
// throws and ends the start. The reason is kept in savingProblem_ because the log sink is not in
// place yet; setUpEngine reports it.
void Session::openDataFolder() {
    DataFolderChoice choice = chooseDataFolder(options_);
    savingProblem_ = choice.problem;
    if (choice.folder.empty()) return;
    dataFolder_.emplace(choice.folder);
    switch (dataFolder_->access()) {
        case eng::DataFolder::Access::Busy: throw std::runtime_error(dataFolder_->problem());
        case eng::DataFolder::Access::ReadOnly:
            savingProblem_ = dataFolder_->problem() + "; playing without saving";
            break;
        case eng::DataFolder::Access::Saving: break;
    }
}

void Session::openLogs() {
    const std::pair<LineFile*, const std::string*> logs[] = {{&hostLog_, &options_.hostLog},
                                                             {&audioLog_, &options_.audioLog},
                                                             {&trace_, &options_.trace},
                                                             {&linkLog_, &options_.linkLog},
                                                             {&log_, &options_.log}};
    for (auto [file, path] : logs) {
        // A log without a path stays closed.
        if (!path->empty()) file->open(*path);
    }
}

// Prepares everything the game may use from its first moment, so it has to finish before start
// creates the surface. It throws when the pictures and sounds cannot be found or some are missing.
void Session::setUpEngine() {
    eng::setLogSink(logRouting(&log_, options_.verbose));
    // Labels take the size their text has when drawn, in every kind of run alike.
    eng::sdl::useTrueTypeTextMeasure();
    // A window's frames stop in the background: its seconds follow the real
    // clock, unless a start was given, which keeps them exact game time.
    if (options_.clock) {
        eng::Clock::instance().set(*options_.clock);
    } else if (!options_.headless) {
        eng::Clock::instance().followSystemTime();
    }
    setPace(options_.pace);
    words::setLanguage(words::chosenLanguage(options_.language, words::kAutomatic,
                                             words::desktopPreferences(words::localeVariablesOfEnvironment())));

    const std::string assets = assetFolder();
    // Checked up front, so that a missing file ends the start with a message and does not surface
    // in the middle of play.
    if (std::string missing = missingAssets(assets, gameAssetFiles()); !missing.empty()) {
        throw std::runtime_error(missing);
    }
    auto& pictures = eng::TextureCache::instance();
    pictures.setSearchPath(assets + "/images");
    // Headless, the surface is what is drawn; a window follows its size as it changes.
    pictures.setPictureSet(options_.pictures);
    pictures.followDrawScale(eng::pictureDrawScale(surfaceSize()));
    auto& audio = eng::AudioEngine::instance();
    audio.setSearchPath(assets + "/sounds");
    // Headless and muted runs have no backend: the audio engine still records every call.
    if (!options_.headless && !options_.mute) {
        auto sound = std::make_unique<eng::sdl::DeferredMixerAudio>();
        // The audio engine takes over the object, and sound_ is only a way to reach it later. No
        // device is opened here; openSoundDevice starts that.
        sound_ = sound.get();
        audio.setBackend(std::move(sound));
    }
    audio.setRecording(false);  // the audio log follows the listener; nothing piles up in memory
    audio.setListener([this](const eng::AudioEvent& e) { audioLog_.write(eng::formatAudioEvent(e)); });

    auto& store = eng::UserDefault::instance();
    std::set<std::string> keys = GamePrefs::storedKeys();
    keys.insert(GameConf::storedKeys().begin(), GameConf::storedKeys().end());
    store.setKnownKeys(std::move(keys));
    if (!savingProblem_.empty()) eng::logProblem("%s", savingProblem_.c_str());
    // True only when the folder was opened and may be written. A folder that is read-only still
    // gives the store its path, but with saving off.
    const bool saving = dataFolder_ && dataFolder_->access() == eng::DataFolder::Access::Saving;
    store.setFilePath(dataFolder_ ? dataFolder_->file(eng::DataFolder::kStoreFile) : "",
                      saving ? eng::UserDefault::Saving::On : eng::UserDefault::Saving::Off);
    // Asks the folder about its lock ahead of a save; without saving there is nothing to guard.
    if (saving) store.setBeforeSave([this] { return dataFolder_->keepLock(); });

    eng::Director::instance().setSceneChangeListener(
        [this](eng::Scene* scene) { trace_.write(gameTimeText() + " scene " + sceneName(scene)); });
    setHandStartListener([this](const HandStart& hand) {
        char where[48];
        std::snprintf(where, sizeof where, " %.0f %.0f", hand.designPoint.x, hand.designPoint.y);
        trace_.write(gameTimeText() + " hand " + std::to_string(hand.stage) + " " + hand.gesture + where);
    });

    // Links are opened only in a windowed run played by hand, so a script cannot set off the
    // opening of pages.
    const bool openLinks = !options_.headless && options_.script.empty();
    hostLayer_ = std::make_unique<HostLayer>(hostLog_, linkLog_, openLinks, std::cerr,
                                             [this](const std::string& url) { return links_.open(url); });
    // Set after hostLayer_ is made, since the receiver uses it without a test for null.
    HostBridge::setReceiver([this](const std::string& json) { hostLayer_->receive(json); });
}

void Session::frame() {
    links_.poll();
    eng::Director::instance().step(kFrameSeconds);
}

void Session::frame(eng::Renderer& renderer) {
    links_.poll();
    auto& director = eng::Director::instance();
    // The frame number tells whether the step really made a new frame; when it did not, nothing is
    // drawn.
    const std::uint64_t stepped = director.frameNumber();
    director.step(kFrameSeconds);
    if (director.frameNumber() != stepped) director.draw(renderer);
}

void Session::openSoundDevice() {
    // Null in headless and muted runs, and before start, where this does nothing.
    if (sound_) sound_->startOpening();
}

void Session::touch(eng::TouchPhase phase, eng::Vec2 windowPixels) {
    // Only queued here, in surface pixels; a later step of the director delivers it.
    eng::Director::instance().queueTouch(phase, 0, windowPixels);
}

void Session::background() {
    // The flag pairs this with foreground: a window may report the same change twice, but the game
    // is told once. A call before start is dropped, as no game is there to pause.
    if (!started_ || inBackground_) return;
    inBackground_ = true;
    if (auto* app = eng::Application::instance()) app->applicationDidEnterBackground();
}

void Session::foreground() {
    if (!started_ || !inBackground_) return;
    inBackground_ = false;
    if (auto* app = eng::Application::instance()) app->applicationWillEnterForeground();
}

void Session::focusChanged(bool focused) {
    if (!started_) return;
    if (focused) {
        linkInFront::focusGained();
    } else {
        linkInFront::focusLost();
    }
}

void Session::surfaceRecreated() {
    if (started_) startupGlue::surfaceCreated(options_.width, options_.height);
}

bool Session::captureScreenshot(const std::string& path) { return eng::sdl::capturePng(path); }

eng::Size Session::surfaceSize() const {
    // The size asked for in the options, not one measured from a window.
    return {static_cast<float>(options_.width), static_cast<float>(options_.height)};
}

std::string Session::logFailure() const {
    // Gives the first failure in this order, so one message stands for the run even if several
    // logs failed.
    for (const LineFile* file : {&hostLog_, &audioLog_, &trace_, &linkLog_, &log_}) {
        if (!file->failure().empty()) return file->failure();
    }
    return "";
}

bool Session::ended() const { return eng::Director::instance().hasEnded(); }
