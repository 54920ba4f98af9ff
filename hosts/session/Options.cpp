/*
 * Holds the game's option table and uses it both to read the command line and to write the help
 * text. The table's rules store straight into the Options object they were built for, which
 * readCommandLine owns while it reads. parseOptions then adds the check that spans two options,
 * and usageText appends the folders and the environment to the table's lines.
 */
#include "Options.h"

#include <charconv>
#include <cmath>
#include <cstdint>
#include <utility>

#include "GameHost.h"
#include "OptionValues.h"

namespace {

// The largest side --window accepts for width and for height; the smallest is 1.
constexpr int kMaxSurfaceSide = 16384;
// The last second of the year 9999: later starts would not fit the clock.
constexpr double kLatestClock = 253402300799.0;

// Setting the optional is what marks the clock as given, so "--clock 0" differs from leaving the
// option out.
OptionApply clockInto(std::optional<double>& clock) {
    return [&clock](const std::string& value) {
        double seconds = 0;
        auto [end, ec] = std::from_chars(value.data(), value.data() + value.size(), seconds);
        // from_chars reads "inf" and "nan" as numbers, so isfinite has to refuse them. A fraction
        // or an exponent passes: "1e9" is 1000000000 seconds.
        if (ec != std::errc() || end != value.data() + value.size() || !std::isfinite(seconds)) {
            return "'" + value + "' is not a number of seconds";
        }
        if (seconds < 0 || seconds > kLatestClock) {
            // The cast drops the decimals that to_string would print for a double, giving
            // 253402300799.
            return "'" + value + "' is not a Unix time between 0 and " + std::to_string(std::int64_t(kLatestClock));
        }
        clock = seconds;
        return std::string();
    };
}

// GameHost decides which codes count; the message lists them, so the user sees the choices at
// once.
OptionApply languageInto(std::string& language) {
    return [&language](const std::string& value) {
        if (!GameHost::isLanguage(value)) return "'" + value + "' is not a language: " + GameHost::languageCodes();
        language = value;
        return std::string();
    };
}

const char* languageHelp() {
    // OptionRule keeps only a const char*, so the text needs an owner that outlives the table. The
    // static string is built on the first call and its pointer stays valid for later ones.
    static const std::string help = "the game's language for this run: " + GameHost::languageCodes() +
                                    "\n(default: the desktop's language, as gettext reads it; then English)";
    return help.c_str();
}

// The options, each storing its value into o.
std::vector<OptionRule> optionRules(Options& o) {
    // The closures refer to fields of o, so the table must not be used after o is gone. A rule
    // with nullptr as its apply ends the reading, and readCommandLine tells such rules apart by
    // the exact names "--help" and "--version". Another rule of that kind would need its own
    // outcome there, or it would come back as Run with the values read before it.
    return {
        {"--window", nullptr, "WxH", "drawing surface in pixels (default 1024x768)",
         windowSizeInto(o.width, o.height, 1, kMaxSurfaceSide)},
        {"--data-dir", nullptr, "DIR", "folder of the saved store, DIR/store.json (default $XDG_DATA_HOME/loorush)",
         textInto(o.dataDir)},
        {"--mute", nullptr, nullptr, "no sound device, even in a window", switchOn(o.mute)},
        {"--headless", nullptr, nullptr, "no window and no sound device; needs --script", switchOn(o.headless)},
        {"--fullscreen", nullptr, nullptr, "play in a full-screen window", switchOn(o.fullscreen)},
        {"--pace", nullptr, "normal|relaxed",
         "three seconds a stage, or six for the youngest players (default: the grown-ups' corner's, else normal)",
         paceInto(o.pace)},
        {"--keep-open", nullptr, nullptr,
         "keep the game open: the window cannot be closed and Exit asks the grown-ups' gate; "
         "Ctrl+C or SIGTERM still end it",
         switchOn(o.keepOpen)},
        {"--lang", nullptr, "CODE", languageHelp(), languageInto(o.language)},
        {"--renderer", nullptr, "auto|gl|canvas",
         "what draws the window (default auto: the software canvas where GL has no GPU)",
         choiceInto(o.renderer,
                    {{"auto", RendererOption::Auto}, {"gl", RendererOption::Gl}, {"canvas", RendererOption::Canvas}})},
        picturesRule(o.pictures),
        {"--script", nullptr, "FILE", "drive the game from a script and exit when it ends", textInto(o.script)},
        {"--clock", nullptr, "SECONDS", "start the game's wall clock at this Unix time (default: now)",
         clockInto(o.clock)},
        {"--host-log", nullptr, "FILE", "write every host message to FILE, one JSON text a line", textInto(o.hostLog)},
        {"--audio-log", nullptr, "FILE", "write every audio-engine call to FILE, a line each", textInto(o.audioLog)},
        {"--trace", nullptr, "FILE",
         "write a line to FILE each time the running scene changes or a stage's hand starts", textInto(o.trace)},
        {"--link-log", nullptr, "FILE", "write each link the grown-ups' gate lets through to FILE, a line each",
         textInto(o.linkLog)},
        {"--log", nullptr, "FILE", "write every log line to FILE (default: only problems, on standard error)",
         textInto(o.log)},
        {"--verbose", "-v", nullptr, "print every log line on standard error, not only problems", switchOn(o.verbose)},
        {"--help", "-h", nullptr, "show this help and exit", nullptr},
        {"--version", nullptr, nullptr, "show the version and exit", nullptr},
    };
}

}  // namespace

ParsedOptions parseOptions(const std::vector<std::string>& args) {
    ParsedOptions parsed = readCommandLine(optionRules, args);
    // This waits until all options are read, so --headless and --script may come in either order.
    // Testing for Run first lets help, version and an earlier error pass through unchanged.
    if (parsed.outcome == ParsedOptions::Outcome::Run && parsed.options.headless && parsed.options.script.empty()) {
        return ParsedOptions::failure("--headless needs a script to drive the game: --script FILE");
    }
    return parsed;
}

std::string usageText(const std::string& dataFolder, const std::string& assetFolder) {
    std::string text =
        "Usage: loorush [OPTION]...\nPlays Loo Rush in a window, or headless from a script.\n"
        "F11 switches full screen on and off; Escape leaves full screen.\n\n";
    // The template overload builds the table on a throwaway Options, so writing the help stores no
    // values.
    text += optionHelpLines(optionRules);
    // An empty folder means that none was found, and the line then names the option that supplies
    // one.
    text += "\nSaved game: " +
            (dataFolder.empty() ? "none (HOME is not set; use --data-dir)" : dataFolder + "/store.json");
    text += "\nPictures and sounds: " + (assetFolder.empty() ? "not found (set LOORUSH_ASSETS)" : assetFolder) + "\n";
    text +=
        "\nEnvironment:\n  LOORUSH_ASSETS=DIR          the folder of pictures and sounds when none is installed "
        "beside\n"
        "                              the program; every one the game uses must be there\n";
    return text;
}

std::string defaultDataDir(const char* xdgDataHome, const char* home) {
    // The pointer is tested before its first character is read, since an unset variable may arrive
    // as nullptr. An empty string fails the '/' test like a relative path. With "data" and
    // "/home/u" the result is "/home/u/.local/share/loorush".
    if (xdgDataHome && xdgDataHome[0] == '/') return std::string(xdgDataHome) + "/loorush";
    if (home && home[0] == '/') return std::string(home) + "/.local/share/loorush";
    return "";
}
