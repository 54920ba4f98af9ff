#include "Program.h"

#include <cstdlib>
#include <exception>
#include <optional>

#include "AssetFolder.h"
#include "Options.h"
#include "ScriptPlayer.h"
#include "Session.h"
#include "WindowedRun.h"

namespace {

constexpr int kExitFailure = 1;
constexpr int kExitUsage = 2;

int runHeadless(Session& session, ScriptPlayer& script) {
    while (!script.done() && !session.ended()) script.stepFrame(session);
    return 0;
}

}  // namespace

int loorushMain(const std::vector<std::string>& args, std::ostream& out, std::ostream& err) {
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

    Session session(options);
    int status = 0;
    try {
        session.start();
        status = options.headless ? runHeadless(session, *script)
                                  : runWindowed(session, options, script ? &*script : nullptr);
    } catch (const std::exception& e) {
        err << "loorush: " << e.what() << "\n";
        return kExitFailure;
    }
    if (script && !script->failure().empty()) {
        err << script->failure() << "\n";
        return kExitFailure;
    }
    return status;
}
