/*
 * Parses the command line, then either stops there or hands the options to runBot, whose result
 * becomes the exit status.
 */
#include <iostream>

#include "Bot.h"

int main(int argc, char** argv) {
    using Outcome = ParsedBotOptions::Outcome;
    ParsedBotOptions parsed = parseBotOptions(std::vector<std::string>(argv + 1, argv + argc));
    if (parsed.outcome == Outcome::Error) {
        std::cerr << "loorush-bot: " << parsed.error << "\nTry 'loorush-bot --help' for the options.\n";
        // A bad command line exits with 2, whereas help that was asked for exits with 0.
        return 2;
    }
    // --help is the bot's one option that stops the reading.
    if (parsed.outcome != Outcome::Run) {
        std::cout << botUsageText();
        return 0;
    }
    return runBot(parsed.options, std::cout, std::cerr);
}
