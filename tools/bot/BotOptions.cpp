#include "BotOptions.h"

#include <charconv>
#include <map>
#include <optional>

namespace {

constexpr long kMostStages = 100000000;
constexpr int kSmallestSide = 64;
constexpr int kLargestSide = 8192;

const std::map<std::string, PolicyKind>& policies() {
    static const std::map<std::string, PolicyKind> names = {{"perfect", PolicyKind::Perfect},
                                                            {"idle", PolicyKind::Idle},
                                                            {"random", PolicyKind::Random},
                                                            {"mixed", PolicyKind::Mixed}};
    return names;
}

template <class T>
std::optional<T> wholeNumber(const std::string& text) {
    T value{};
    auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (ec != std::errc() || end != text.data() + text.size()) return std::nullopt;
    return value;
}

// "WxH" with both sides in range.
bool parseWindow(const std::string& text, int& width, int& height) {
    auto x = text.find('x');
    if (x == std::string::npos) return false;
    auto w = wholeNumber<int>(text.substr(0, x));
    auto h = wholeNumber<int>(text.substr(x + 1));
    if (!w || !h || *w < kSmallestSide || *h < kSmallestSide || *w > kLargestSide || *h > kLargestSide) return false;
    width = *w;
    height = *h;
    return true;
}

ParsedBotOptions failure(std::string message) {
    ParsedBotOptions parsed;
    parsed.outcome = ParsedBotOptions::Outcome::Error;
    parsed.error = std::move(message);
    return parsed;
}

}  // namespace

ParsedBotOptions parseBotOptions(const std::vector<std::string>& args) {
    ParsedBotOptions parsed;
    BotOptions& o = parsed.options;
    bool havePolicy = false, haveStages = false;
    for (std::size_t i = 0; i < args.size(); ++i) {
        const std::string& name = args[i];
        if (name == "--help" || name == "-h") {
            parsed.outcome = ParsedBotOptions::Outcome::Help;
            return parsed;
        }
        if (name != "--policy" && name != "--stages" && name != "--seed" && name != "--window" &&
            name != "--data-dir" && name != "--pace") {
            return failure("unknown option '" + name + "'");
        }
        if (i + 1 == args.size()) return failure("'" + name + "' needs a value");
        const std::string& value = args[++i];
        if (name == "--policy") {
            auto found = policies().find(value);
            if (found == policies().end()) {
                return failure("'--policy': '" + value + "' is not one of perfect, idle, random, mixed");
            }
            o.policy = found->second;
            havePolicy = true;
        } else if (name == "--stages") {
            auto n = wholeNumber<long>(value);
            if (!n || *n < 1 || *n > kMostStages) {
                return failure("'--stages': '" + value + "' is not a whole number from 1 to " +
                               std::to_string(kMostStages));
            }
            o.stages = *n;
            haveStages = true;
        } else if (name == "--seed") {
            auto s = wholeNumber<std::uint64_t>(value);
            if (!s) return failure("'--seed': '" + value + "' is not a whole number from 0 up");
            o.seed = *s;
        } else if (name == "--window") {
            if (!parseWindow(value, o.width, o.height)) {
                return failure("'--window': '" + value + "' is not WIDTHxHEIGHT with sides from " +
                               std::to_string(kSmallestSide) + " to " + std::to_string(kLargestSide));
            }
        } else if (name == "--pace") {
            std::optional<Pace> pace = paceNamed(value);
            if (!pace) return failure("'--pace': '" + value + "' is not one of normal, relaxed");
            o.pace = *pace;
        } else {
            if (value.empty()) return failure("'--data-dir' needs a folder");
            o.dataDir = value;
        }
    }
    if (!havePolicy) return failure("'--policy' is required");
    if (!haveStages) return failure("'--stages' is required");
    return parsed;
}

std::string botUsageText() {
    return "Usage: loorush-bot --policy perfect|idle|random|mixed --stages N [options]\n"
           "Plays Loo Rush headless through touches and prints what happened.\n"
           "  --policy P       perfect: wins every stage; idle: never touches a stage;\n"
           "                   random: touches anywhere; mixed: perfect and random by turns\n"
           "  --stages N       stop after N stage results (a new game follows each game over)\n"
           "  --seed S         seeds the bot's choices and the game clock's start (default 1)\n"
           "  --window WxH     drawing surface in pixels (default 1024x768)\n"
           "  --data-dir DIR   where the saved game lives (default: a fresh temporary folder)\n"
           "  --pace P         normal (three seconds a stage) or relaxed (six) (default normal)\n"
           "  --help           this text\n"
           "Exit status: 0 done, 1 a check failed or the game got stuck, 2 bad arguments.\n";
}
