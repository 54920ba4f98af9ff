/*
 * Runs one game from its options. Starting takes hold of the data folder, opens the logs and
 * builds a set-up whose callbacks write to those logs and reach the host layer, then hands it to
 * the game. After that each frame polls the link opener and steps the shared director by one fixed
 * step, while window and focus events pass straight through to the game. The callbacks keep
 * pointers into the session, so the destructor has to detach them before the members go.
 */
#include "Session.h"

#include <cxxabi.h>

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <iostream>
#include <stdexcept>
#include <typeinfo>

#include "AssetCheck.h"
#include "AssetFolder.h"
#include "DataFolderChoice.h"
#include "eng/Engine.h"
#include "eng_sdl/Capture.h"
#include "eng_sdl/DeferredMixerAudio.h"

namespace {

// __cxa_demangle returns a buffer from malloc, so it is released with std::free, which accepts
// null. When demangling fails the raw type name is used, so the trace still gets a name.
std::string demangled(const std::type_info& type) {
    int status = 0;
    char* name = abi::__cxa_demangle(type.name(), nullptr, nullptr, &status);
    std::string result = status == 0 && name ? name : type.name();
    std::free(name);
    return result;
}

// The class of the scene's first layer, which is what the player sees.
std::string sceneName(eng::Scene* scene) {
    // Only direct children are looked at, in their stored order. typeid on the dereferenced
    // pointer gives the object's real class rather than eng::Layer; a scene without a layer is
    // named by its own class.
    for (const auto& child : scene->getChildren()) {
        if (auto* layer = dynamic_cast<eng::Layer*>(child.get())) return demangled(typeid(*layer));
    }
    return demangled(typeid(*scene));
}

std::string gameTimeText() {
    // Three decimals at all times: a game time of 12.5 becomes "12.500". snprintf cuts anything
    // that would overrun the buffer.
    char text[32];
    std::snprintf(text, sizeof text, "%.3f", eng::Director::instance().gameTime());
    return text;
}

// Problems always reach standard error; every line goes to the log file, and
// to standard error as well when verbose.
eng::LogSink logRouting(LineFile* file, bool verbose) {
    // The sink holds the bare file pointer, so the file must outlive it or the sink must be
    // replaced first. A null file is allowed and leaves standard error alone.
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

Session::Session(const Options& options)
    : options_(options), game_({static_cast<float>(options.width), static_cast<float>(options.height)}) {}

Session::~Session() {
    // The run's logs end with the run: the resets detach every listener before
    // the scene is taken down, so that nothing reaches a closed file, and a
    // later session in this process starts as in a new one.
    GameHost::resetProcess();
    // Members are destroyed after this body, so log_ still exists here. Swapping in a sink without
    // a file drops the engine's pointer to it; problems still reach standard error.
    eng::setLogSink(logRouting(nullptr, false));
}

void Session::start() {
    if (game_.started()) return;
    // The folder comes before the logs: a busy folder throws here, before any log file has been
    // opened.
    openDataFolder();
    openLogs();
    game_.start(setUp());
}

void Session::openDataFolder() {
    DataFolderChoice choice = chooseDataFolder(options_);
    // Kept even when a folder was chosen; the read-only case below replaces it with the folder's
    // own problem.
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
    // The pairs point at the members and at the session's own copy of the options. An empty path
    // leaves that file unopened.
    const std::pair<LineFile*, const std::string*> logs[] = {{&hostLog_, &options_.hostLog},
                                                             {&audioLog_, &options_.audioLog},
                                                             {&trace_, &options_.trace},
                                                             {&linkLog_, &options_.linkLog},
                                                             {&log_, &options_.log}};
    for (auto [file, path] : logs) {
        if (!path->empty()) file->open(*path);
    }
}

GameHost::Setup Session::setUp() {
    // A window's frames stop in the background: its seconds follow the real
    // clock, unless a start was given, which keeps them exact game time.
    if (options_.clock) {
        // A given start wins in a window too. A headless run without one leaves the clock as it
        // is.
        eng::Clock::instance().set(*options_.clock);
    } else if (!options_.headless) {
        eng::Clock::instance().followSystemTime();
    }
    const std::string assets = assetFolder();
    // The returned text doubles as the error message; empty means that every listed file was
    // found.
    if (std::string missing = missingAssets(assets, gameAssetFiles()); !missing.empty()) {
        throw std::runtime_error(missing);
    }

    GameHost::Setup setup;
    setup.imagesFolder = assets + "/images";
    setup.soundsFolder = assets + "/sounds";
    setup.log = logRouting(&log_, options_.verbose);
    setup.pace = options_.pace;
    setup.keepOpen = options_.keepOpen;
    setup.pictures = options_.pictures;
    setup.language = options_.language;
    setup.preferredLanguages = GameHost::desktopLanguages();
    // Headless and muted runs have no backend: the audio engine still takes every call.
    if (!options_.headless && !options_.mute) {
        auto sound = std::make_unique<eng::sdl::DeferredMixerAudio>();
        // The bare pointer is taken before the move gives ownership away. It stays null in
        // headless and muted runs, which turns openSoundDevice into a no-op.
        sound_ = sound.get();
        setup.sound = std::move(sound);
    }
    setup.audioListener = [this](const eng::AudioEvent& e) { audioLog_.write(eng::formatAudioEvent(e)); };

    setup.savingProblem = savingProblem_;
    // The store's path below is passed on whenever there is a folder, even a read-only one; this
    // flag alone says whether saving is on.
    setup.saving = dataFolder_ && dataFolder_->access() == eng::DataFolder::Access::Saving;
    setup.storeFile = dataFolder_ ? dataFolder_->file(eng::DataFolder::kStoreFile) : "";
    // Set only when saving, so the optional is sure to hold a folder when the callback uses it.
    if (setup.saving) setup.maySave = [this] { return dataFolder_->keepLock(); };

    setup.sceneChanged = [this](eng::Scene* scene) { trace_.write(gameTimeText() + " scene " + sceneName(scene)); };
    setup.handStarted = [this](const GameHost::HandStart& hand) {
        char where[48];
        // Whole pixels with a leading space: the point (512.4, 300.6) gives " 512 301", ending a
        // line such as "12.500 hand 3 GESTURE 512 301".
        std::snprintf(where, sizeof where, " %.0f %.0f", hand.designPoint.x, hand.designPoint.y);
        trace_.write(gameTimeText() + " hand " + std::to_string(hand.stage) + " " + hand.gesture + where);
    };
    // Headless and scripted runs must not open links on the desktop.
    const bool openLinks = !options_.headless && options_.script.empty();
    hostLayer_ = std::make_unique<HostLayer>(hostLog_, linkLog_, openLinks, std::cerr,
                                             [this](const std::string& url) { return links_.open(url); });
    // Dereferences hostLayer_ unchecked, so the layer is made above, before the game can start and
    // send messages.
    setup.hostMessages = [this](const std::string& json) { hostLayer_->receive(json); };
    return setup;
}

void Session::frame() {
    links_.poll();
    eng::Director::instance().step(eng::kStepSeconds);
}

void Session::frame(eng::Renderer& renderer) {
    links_.poll();
    auto& director = eng::Director::instance();
    // A step that does nothing leaves the frame number unchanged, so comparing it before and after
    // tells whether there is anything new to draw.
    const std::uint64_t stepped = director.frameNumber();
    director.step(eng::kStepSeconds);
    if (director.frameNumber() != stepped) director.draw(renderer);
}

void Session::openSoundDevice() {
    if (sound_) sound_->startOpening();
}

bool Session::soundStillOpening() const { return sound_ && sound_->stillOpening(); }

void Session::touch(eng::TouchPhase phase, eng::Vec2 windowPixels) {
    eng::Director::instance().queueTouch(phase, 0, windowPixels);
}

void Session::background() { game_.background(); }

void Session::foreground() { game_.foreground(); }

void Session::focusChanged(bool focused) { game_.focusChanged(focused); }

void Session::surfaceRecreated() { game_.surfaceRecreated(); }

bool Session::captureScreenshot(const std::string& path) { return eng::sdl::capturePng(path); }

eng::Size Session::surfaceSize() const { return game_.surfaceSize(); }

std::string Session::logFailure() const {
    for (const LineFile* file : {&hostLog_, &audioLog_, &trace_, &linkLog_, &log_}) {
        if (!file->failure().empty()) return file->failure();
    }
    return "";
}

bool Session::ended() const { return eng::Director::instance().hasEnded(); }
