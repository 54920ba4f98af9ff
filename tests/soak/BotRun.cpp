/*
 * Runs the bot program once with the given arguments and turns its printed text into table rows
 * and a summary line, so that callers compare fields instead of raw output.
 */
#include "BotRun.h"

#include <sstream>

#include "Scenario.h"

namespace {

std::vector<BotRow> tableOf(const std::string& out) {
    std::vector<BotRow> rows;
    std::istringstream lines(out);
    for (std::string line; std::getline(lines, line);) {
        // "Scene1Layer (hand washing)   ordinary   3   3   0   4.70"
        auto close = line.find(')');
        // Stage names contain blanks, so the name is cut at the first ')' and only the remainder
        // is split by >>. The line above gives variant "ordinary", 3 played, 3 won, 0 lost; 4.70
        // stays unread.
        if (!line.starts_with("Scene") || close == std::string::npos) continue;
        BotRow row;
        row.stage = line.substr(0, close + 1);
        std::istringstream rest(line.substr(close + 1));
        rest >> row.variant >> row.played >> row.won >> row.lost;
        rows.push_back(row);
    }
    return rows;
}

std::string lastLine(const std::string& text) {
    std::string trimmed = text;
    while (!trimmed.empty() && trimmed.back() == '\n') trimmed.pop_back();
    auto at = trimmed.rfind('\n');
    return at == std::string::npos ? trimmed : trimmed.substr(at + 1);
}

}  // namespace

BotRunResult runBot(const std::vector<std::string>& args) {
    ProgramResult run = runProgram(LOORUSH_BOT_BINARY, args);
    BotRunResult r;
    r.exitCode = run.exitCode;
    r.out = std::move(run.stdoutText);
    r.err = std::move(run.stderrText);
    // Parsed from r.out, since run.stdoutText has already been moved from.
    r.rows = tableOf(r.out);
    r.summary = lastLine(r.out);
    return r;
}
