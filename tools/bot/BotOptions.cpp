/*
 * Describes the bot's command line as one table of rules, from which both the parser and the help
 * text are made. Each rule carries its names, the value's placeholder, its help and a setter that
 * writes into the BotOptions it was built for.
 */
#include "BotOptions.h"

#include <limits>

#include "OptionValues.h"

namespace {

// A hundred million still fits where long has only 32 bits.
constexpr long kMostStages = 100000000;
constexpr int kSmallestSide = 64;
constexpr int kLargestSide = 8192;

// The options, each storing its value into o.
std::vector<OptionRule> botOptionRules(BotOptions& o) {
    // The setters refer to the fields of o, so o must live as long as the rules are in use. A row
    // added here shows up in the help as well.
    return {
        {"--policy", nullptr, "P",
         "perfect: wins every stage; idle: never touches a stage;\n"
         "random: touches anywhere; mixed: perfect and random by turns",
         choiceInto(o.policy, {{"perfect", PolicyKind::Perfect},
                               {"idle", PolicyKind::Idle},
                               {"random", PolicyKind::Random},
                               {"mixed", PolicyKind::Mixed}})},
        {"--stages", nullptr, "N", "stop after N stage results (a new game follows each game over)",
         wholeNumberInto(o.stages, 1, kMostStages)},
        {"--seed", nullptr, "S", "seeds the bot's choices and the game clock's start (default 1)",
         wholeNumberInto(o.seed, 0, std::numeric_limits<std::uint64_t>::max())},
        {"--window", nullptr, "WxH", "drawing surface in pixels (default 1024x768)",
         windowSizeInto(o.width, o.height, kSmallestSide, kLargestSide)},
        {"--data-dir", nullptr, "DIR", "where the saved game lives (default: a fresh temporary folder)",
         textInto(o.dataDir)},
        {"--pace", nullptr, "normal|relaxed", "three seconds a stage, or six for the youngest players (default normal)",
         paceInto(o.pace)},
        picturesRule(o.pictures),
        {"--help", "-h", nullptr, "show this help and exit", nullptr},
    };
}

}  // namespace

ParsedBotOptions parseBotOptions(const std::vector<std::string>& args) {
    // The function itself is passed, not a finished table, since the rules have to be bound to an
    // options object.
    return readCommandLine(botOptionRules, args, {"--policy", "--stages"});
}

std::string botUsageText() {
    return "Usage: loorush-bot --policy perfect|idle|random|mixed --stages N [OPTION]...\n"
           "Plays Loo Rush headless through touches and prints what happened.\n\n" +
           optionHelpLines(botOptionRules) +
           "\nExit status: 0 done, 1 a check failed or the game got stuck, 2 bad arguments or a data folder\n"
           "where nothing can be saved.\n";
}
