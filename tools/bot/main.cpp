#include <iostream>

#include "Bot.h"

int main(int argc, char** argv) {
    ParsedBotOptions parsed = parseBotOptions(std::vector<std::string>(argv + 1, argv + argc));
    switch (parsed.outcome) {
        case ParsedBotOptions::Outcome::Help: std::cout << botUsageText(); return 0;
        case ParsedBotOptions::Outcome::Error:
            std::cerr << "loorush-bot: " << parsed.error << "\nTry 'loorush-bot --help' for the options.\n";
            return 2;
        case ParsedBotOptions::Outcome::Run: break;
    }
    return runBot(parsed.options, std::cout, std::cerr);
}
