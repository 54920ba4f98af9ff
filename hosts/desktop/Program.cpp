#include "Program.h"

#include <cstdio>
#include <cstdlib>
#include <exception>
#include <memory>
#include <optional>
#include <utility>

#include "AssetFolder.h"
#include "DataFolderChoice.h"
#include "Options.h"
#include "ProtectedFiles.h"
#include "ScriptPlayer.h"
#include "Session.h"
#include "StopSignals.h"
#include "WindowedRun.h"
#include "eng/DataFolder.h"
#include "eng/Log.h"
#include "eng/UserDefault.h"

namespace {

constexpr int kExitFailure = 1;
constexpr int kExitUsage = 2;

// The run's outputs must not be the saved game's files or the script: a log
// opened there would empty it before anything else happened.
// Nor may two logs, or a log and a shot, share a file: each would write over
// the other's lines. Devices and pipes (/dev/null) may be shared.
std::string outputOverProtectedFile(const Options& options, const ScriptPlayer* script) {
    std::vector<NamedPath> logs, outputs;
    for (const auto& [name, path] : {std::pair{"--host-log", &options.hostLog},
                                     std::pair{"--audio-log", &options.audioLog}, std::pair{"--trace", &options.trace},
                                     std::pair{"--link-log", &options.linkLog}, std::pair{"--log", &options.log}}) {
        if (path->empty()) continue;
        NamedPath output{name, *path};
        if (std::string clash = protectedFileClash({output}, logs); !clash.empty()) return clash;
        outputs.push_back(output);
        if (!isDeviceOrPipe(*path)) logs.push_back({std::string("also ") + name + "'s file", *path});
    }
    if (script) {
        for (const auto& command : script->commands()) {
            if (command.kind != ScriptCommand::Kind::Shot) continue;
            NamedPath shot{options.script + ":" + std::to_string(command.line) + ": shot", command.file};
            if (std::string clash = protectedFileClash({shot}, logs); !clash.empty()) return clash;
            outputs.push_back(shot);
        }
    }
    std::vector<NamedPath> kept;
    if (!options.script.empty()) kept.push_back({"the script", options.script});
    const std::string folder = chooseDataFolder(options).folder;
    if (!folder.empty()) {
        const std::string store = folder + "/" + eng::DataFolder::kStoreFile;
        kept.push_back({"the saved game's store", store});
        kept.push_back({"the saved game's backup", eng::UserDefault::backupPathOf(store)});
        kept.push_back({"the data folder's lock file", folder + "/" + eng::DataFolder::kLockFile});
    }
    return protectedFileClash(outputs, kept);
}

int runHeadless(Session& session, ScriptPlayer& script) {
    while (!script.done() && !session.ended() && !stopSignals::received()) script.stepFrame(session);
    return 0;
}

// A stop signal ends the run as the game's own end does (saved at the end, as
// every run is): the reason logged, and the logs closed whole when the session goes.
void endStopped(int signal) { eng::log("stopped by %s", stopSignals::name(signal).c_str()); }

// What went wrong in a run that played, each said on `err`: 1, or 0 when nothing did.
int runFailure(const Session& session, const ScriptPlayer* script, std::ostream& err) {
    if (script && !script->failure().empty()) {
        err << script->failure() << "\n";
        return kExitFailure;
    }
    // Each failed log was reported when it failed; the run is no success.
    if (!session.logFailure().empty()) return kExitFailure;
    if (std::string damaged = eng::firstUnreadableAsset(); !damaged.empty()) {
        err << "loorush: " << damaged << " is damaged and could not be shown or played (see above)\n";
        return kExitFailure;
    }
    if (eng::UserDefault::instance().lastSaveFailed()) {
        err << "loorush: the game's last changes could not be saved (see above)\n";
        return kExitFailure;
    }
    return 0;
}

}  // namespace

int loorushMain(const std::vector<std::string>& args, std::ostream& out, std::ostream& err,
                const std::function<void(int status)>& endAtOnce) {
    ParsedOptions parsed = parseOptions(args);
    switch (parsed.outcome) {
        case ParsedOptions::Outcome::Help:
            out << usageText(defaultDataDir(std::getenv("XDG_DATA_HOME"), std::getenv("HOME")),
                             chooseAssetFolder(assetPlaces()));
            return 0;
        case ParsedOptions::Outcome::Version: out << "loorush " << LOORUSH_VERSION << "\n"; return 0;
        case ParsedOptions::Outcome::Error:
            err << "loorush: " << parsed.error << "\nTry 'loorush --help' for the options.\n";
            return kExitUsage;
        case ParsedOptions::Outcome::Run: break;
    }
    const Options& options = parsed.options;

    // The whole script is checked before the game starts.
    std::optional<ScriptPlayer> script;
    if (!options.script.empty()) {
        std::string error;
        script = ScriptPlayer::load(options.script, error);
        if (!script) {
            err << error << "\n";
            return kExitUsage;
        }
    }

    if (std::string clash = outputOverProtectedFile(options, script ? &*script : nullptr); !clash.empty()) {
        err << "loorush: " << clash << "\n";
        return kExitUsage;
    }

    Session session(options);
    std::unique_ptr<eng::sdl::Window> window;  // closed before the session is taken down
    int status = 0;
    stopSignals::install();
    try {
        session.start();
        status = options.headless ? runHeadless(session, *script)
                                  : runWindowed(session, options, script ? &*script : nullptr, window);
    } catch (const std::exception& e) {
        err << "loorush: " << e.what() << "\n";
        return kExitFailure;
    }
    session.saveAtTheEnd();
    const int signal = stopSignals::received();
    if (signal) endStopped(signal);
    const int failure = runFailure(session, script ? &*script : nullptr, err);
    // The shell's convention for a run ended by a signal, whatever else was said.
    const int exitStatus = signal ? 128 + signal : failure ? failure : status;
    if (endAtOnce && session.soundStillOpening()) {
        out.flush();
        err.flush();
        std::fflush(nullptr);
        endAtOnce(exitStatus);
    }
    return exitStatus;
}
