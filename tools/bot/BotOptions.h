#pragma once
// The loorush-bot command line.
#include <cstdint>
#include <string>
#include <vector>

#include "OptionReader.h"
#include "eng/TextureCache.h"

enum class PolicyKind { Perfect, Idle, Random, Mixed };

struct BotOptions {
    PolicyKind policy = PolicyKind::Perfect;
    long stages = 0;         // stage results to play before stopping
    std::uint64_t seed = 1;  // the bot's own choices, and the game clock's start
    int width = 1024;        // drawing surface, pixels
    int height = 768;
    std::string dataDir;          // where store.json lives; empty: a fresh temporary folder
    std::string pace = "normal";  // the stages' pace
    eng::PictureSet pictures = eng::PictureSet::Auto;
};

using ParsedBotOptions = CommandLine<BotOptions>;

// Parses the arguments after the program name; --policy and --stages are required.
ParsedBotOptions parseBotOptions(const std::vector<std::string>& args);

std::string botUsageText();
