#pragma once
// Runs the built loorush-bot program and reads what it printed: its exit
// status, its output and error text, and the lines of its stage table.
#include <string>
#include <vector>

struct BotRow {
    std::string stage, variant;
    long played = 0, won = 0, lost = 0;
};

struct BotRunResult {
    int exitCode = -1;  // 128 + signal when it was killed
    std::string out, err;
    std::vector<BotRow> rows;  // the table, one row per stage class and variant
    std::string summary;       // the last line: "stages P won W lost L games G best B"
};

BotRunResult runBot(const std::vector<std::string>& args);
