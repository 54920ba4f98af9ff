/*
 * Turns the command line into a ParsedOptions and writes the help text, both from one table, so
 * that a row added there reaches the parser and the help together. parseOptions walks the
 * arguments from left to right, finds the row, settles which value belongs to it and lets the
 * row's function check and store that value in the Options being built. A fault travels back as a
 * message, the empty string meaning success, and the first fault ends the parse. Options that are
 * not given keep the defaults of the Options type.
 */
#include "Options.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <functional>
#include <utility>

namespace {

// Five digits long, which the length test in parseSide relies on: a larger limit of six digits
// would need that test changed too.
constexpr int kMaxSurfaceSide = 16384;
// The last second of the year 9999: later starts would not fit the clock.
constexpr double kLatestClock = 253402300799.0;

// Applies an option's value; returns what is wrong with it, or "" when it is fine.
using Apply = std::function<std::string(Options&, const std::string&)>;

// For --help and --version apply is empty, and calling an empty std::function throws, so
// parseOptions must answer those two before it reaches the call.
struct KnownOption {
    const char* name;
    const char* valueName;  // nullptr: a switch without a value
    const char* help;
    Apply apply;
};

// Reads one side of the surface, or nothing when the text is not wholly a number in range.
// from_chars skips no blanks and takes no plus sign, so " 800" and "+800" fail, and the end test
// refuses "800px". "16384" passes; "0" and "16385" do not.
std::optional<int> parseSide(const std::string& text) {
    if (text.empty() || text.size() > 5) return std::nullopt;
    int value = 0;
    auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (ec != std::errc() || end != text.data() + text.size()) return std::nullopt;
    if (value < 1 || value > kMaxSurfaceSide) return std::nullopt;
    return value;
}

// Splits at the first 'x', so "1024x768x2" leaves "768x2" for the height, which parseSide refuses.
// Both sides are checked before either is stored, so a bad value leaves the options as they were.
std::string applyWindow(Options& o, const std::string& value) {
    auto x = value.find('x');
    std::optional<int> w, h;
    if (x != std::string::npos) {
        w = parseSide(value.substr(0, x));
        h = parseSide(value.substr(x + 1));
    }
    if (!w || !h) {
        return "--window: '" + value + "' is not WIDTHxHEIGHT with whole numbers from 1 to " +
               std::to_string(kMaxSurfaceSide) + " (e.g. 1024x768)";
    }
    o.width = *w;
    o.height = *h;
    return "";
}

std::string applyClock(Options& o, const std::string& value) {
    double seconds = 0;
    auto [end, ec] = std::from_chars(value.data(), value.data() + value.size(), seconds);
    // from_chars also reads "inf" and "nan" as numbers, hence the isfinite test; a NaN would slip
    // through both range comparisons below.
    if (ec != std::errc() || end != value.data() + value.size() || !std::isfinite(seconds)) {
        return "--clock: '" + value + "' is not a number of seconds";
    }
    if (seconds < 0 || seconds > kLatestClock) {
        // Printed as an integer, since to_string of a double would add six decimals to the limit.
        return "--clock: '" + value + "' is not a Unix time between 0 and " +
               std::to_string(std::int64_t(kLatestClock));
    }
    o.clock = seconds;
    return "";
}

std::string applyPace(Options& o, const std::string& value) {
    std::optional<Pace> pace = paceNamed(value);
    // The message spells out the paces by hand, so it must be kept in step with the names
    // paceNamed knows.
    if (!pace) return "--pace: '" + value + "' is not a pace: normal or relaxed";
    o.pace = *pace;
    return "";
}

std::string applyRenderer(Options& o, const std::string& value) {
    const std::pair<const char*, RendererOption> names[] = {{"auto", RendererOption::Auto},
                                                            {"gl", RendererOption::Gl},
                                                            {"canvas", RendererOption::Canvas}};
    for (auto [name, choice] : names) {
        if (value == name) {
            o.renderer = choice;
            return "";
        }
    }
    return "--renderer: '" + value + "' is not one of auto, gl, canvas";
}

// Makes the function for an option that is stored as given. The pointer to member picks the field,
// and the Options object comes in only with the call, so one shared table can serve any number of
// parses.
Apply setText(std::string Options::*field) {
    return [field](Options& o, const std::string& value) {
        o.*field = value;
        return std::string();
    };
}

Apply setSwitch(bool Options::*field) {
    return [field](Options& o, const std::string&) {
        o.*field = true;
        return std::string();
    };
}

const std::vector<KnownOption>& knownOptions() {
    // Built on the first call and kept until the program ends, so the pointers findOption returns
    // stay good. The order of the rows is their order in the help text.
    static const std::vector<KnownOption> table = {
        {"--window", "WxH", "drawing surface in pixels (default 1024x768)", applyWindow},
        {"--data-dir", "DIR", "folder of the saved store, DIR/store.json (default $XDG_DATA_HOME/loorush)",
         setText(&Options::dataDir)},
        {"--mute", nullptr, "no sound device, even in a window", setSwitch(&Options::mute)},
        {"--headless", nullptr, "no window and no sound device; needs --script", setSwitch(&Options::headless)},
        {"--fullscreen", nullptr, "play in a full-screen window", setSwitch(&Options::fullscreen)},
        {"--pace", "normal|relaxed", "three seconds a stage, or six for the youngest players (default normal)",
         applyPace},
        {"--renderer", "auto|gl|canvas",
         "what draws the window (default auto: the software canvas where GL has no GPU)", applyRenderer},
        {"--script", "FILE", "drive the game from a script and exit when it ends", setText(&Options::script)},
        {"--clock", "SECONDS", "start the game's wall clock at this Unix time (default: now)", applyClock},
        {"--host-log", "FILE", "write every host message to FILE, one JSON text a line", setText(&Options::hostLog)},
        {"--audio-log", "FILE", "write every audio-engine call to FILE, a line each", setText(&Options::audioLog)},
        {"--trace", "FILE", "write a line to FILE each time the running scene changes", setText(&Options::trace)},
        {"--link-log", "FILE", "write each link the grown-ups' gate lets through to FILE, a line each",
         setText(&Options::linkLog)},
        {"--log", "FILE", "write every log line to FILE (default: only problems, on standard error)",
         setText(&Options::log)},
        {"--verbose", nullptr, "print every log line on standard error, not only problems",
         setSwitch(&Options::verbose)},
        {"--help", nullptr, "show this help and exit", nullptr},
        {"--version", nullptr, "show the version and exit", nullptr},
    };
    return table;
}

// The one-letter spellings of the options that have one.
constexpr std::pair<const char*, const char*> kShortNames[] = {{"-h", "--help"}, {"-v", "--verbose"}};

// Matches whole arguments only: "-v" becomes "--verbose", but "-vh" comes back unchanged and
// parseOptions then refuses it for lacking the two dashes.
std::string longName(const std::string& arg) {
    for (auto [shortName, name] : kShortNames) {
        if (arg == shortName) return name;
    }
    return arg;
}

std::string shortNameOf(const std::string& name) {
    for (auto [shortName, full] : kShortNames) {
        if (name == full) return shortName;
    }
    return "";
}

const KnownOption* findOption(const std::string& name) {
    for (const auto& known : knownOptions()) {
        if (name == known.name) return &known;
    }
    return nullptr;
}

ParsedOptions failure(std::string error) {
    ParsedOptions parsed;
    parsed.outcome = ParsedOptions::Outcome::Error;
    parsed.error = std::move(error);
    return parsed;
}

}  // namespace

ParsedOptions parseOptions(const std::vector<std::string>& args) {
    ParsedOptions parsed;
    for (std::size_t i = 0; i < args.size(); ++i) {
        const std::string arg = longName(args[i]);
        if (arg.rfind("--", 0) != 0) return failure("unexpected argument '" + arg + "'");
        auto equals = arg.find('=');
        // Without an '=' the position is npos, and substr then gives the whole argument as the
        // name.
        std::string name = arg.substr(0, equals);
        const KnownOption* known = findOption(name);
        if (!known) return failure("unknown option '" + name + "'");
        // Answered on the spot: later arguments are not looked at, while a fault in an earlier one
        // has already been returned.
        if (name == "--help") return ParsedOptions{ParsedOptions::Outcome::Help, {}, {}};
        if (name == "--version") return ParsedOptions{ParsedOptions::Outcome::Version, {}, {}};

        std::string value;
        if (!known->valueName) {
            // A switch refuses even an empty value, so "--mute=" is an error and not the same as
            // "--mute".
            if (equals != std::string::npos) return failure(name + " takes no value");
        } else if (equals != std::string::npos) {
            // Only the first '=' splits: "--log=a=b" gives "a=b". This form also takes a value
            // that begins with two dashes, which the separate form below leaves alone as the next
            // option.
            value = arg.substr(equals + 1);
        } else if (i + 1 < args.size() && args[i + 1].rfind("--", 0) != 0) {
            // Moving the index on keeps the loop from reading the value as an argument of its own.
            value = args[++i];
        }
        // Catches a missing value, an empty one after '=' and an empty argument alike, so the
        // functions that store text are never handed an empty string.
        if (known->valueName && value.empty())
            return failure(name + " needs a value: " + name + " " + known->valueName);
        // An option given twice is applied twice, and the later value stands.
        if (std::string error = known->apply(parsed.options, value); !error.empty()) return failure(error);
    }
    // Tested after the loop, so that --headless and --script may come in either order.
    if (parsed.options.headless && parsed.options.script.empty()) {
        return failure("--headless needs a script to drive the game: --script FILE");
    }
    return parsed;
}

std::string usageText(const std::string& dataFolder, const std::string& assetFolder) {
    std::string text =
        "Usage: loorush [OPTION]...\nPlays Loo Rush in a window, or headless from a script.\n"
        "F11 switches full screen on and off; Escape leaves full screen.\n\n";
    for (const auto& known : knownOptions()) {
        std::string shortName = shortNameOf(known.name);
        // The six blanks are as wide as "  -h, ", which lines up the long names whether or not
        // there is a short one.
        std::string left = (shortName.empty() ? "      " : "  " + shortName + ", ") + known.name +
                           (known.valueName ? std::string(" ") + known.valueName : "");
        // Pads to column 30, or to two blanks past a longer entry: "--renderer auto|gl|canvas"
        // ends at 31 with its indent, so its help starts after 33.
        left.resize(std::max<std::size_t>(left.size() + 2, 30), ' ');
        text += left + known.help + "\n";
    }
    text += "\nSaved game: " +
            (dataFolder.empty() ? "none (HOME is not set; use --data-dir)" : dataFolder + "/store.json");
    text += "\nPictures and sounds: " + (assetFolder.empty() ? "not found (set LOORUSH_ASSETS)" : assetFolder) + "\n";
    text +=
        "\nEnvironment:\n  LOORUSH_ASSETS=DIR          the folder of pictures and sounds when none is installed "
        "beside\n"
        "                              the program; every one the game uses must be there\n";
    return text;
}

// A relative path in either variable is passed over, as it would depend on the folder the program
// was started from. An empty result means that there is no default folder, which usageText reports
// as no saved game.
std::string defaultDataDir(const char* xdgDataHome, const char* home) {
    if (xdgDataHome && xdgDataHome[0] == '/') return std::string(xdgDataHome) + "/loorush";
    if (home && home[0] == '/') return std::string(home) + "/.local/share/loorush";
    return "";
}
