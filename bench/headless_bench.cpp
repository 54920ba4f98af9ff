// Headless speed and memory: the bot plays whole games in this process, as
// fast as the machine allows. Prints game seconds simulated per CPU second
// and the peak resident memory of the process.
#include <sys/resource.h>

#include <iostream>
#include <regex>
#include <sstream>
#include <string>
#include <vector>

#include "Bot.h"
#include "BotOptions.h"
#include "eng/Clock.h"

namespace {

double cpuSeconds(const rusage& u) {
    auto seconds = [](const timeval& t) { return double(t.tv_sec) + double(t.tv_usec) / 1e6; };
    return seconds(u.ru_utime) + seconds(u.ru_stime);
}

}  // namespace

int main(int argc, char** argv) {
    // The bot's own options; the defaults play about fifty games.
    std::vector<std::string> args(argv + 1, argv + argc);
    if (args.empty()) args = {"--policy", "mixed", "--stages", "320", "--seed", "1"};
    ParsedBotOptions parsed = parseBotOptions(args);
    if (parsed.outcome != ParsedBotOptions::Outcome::Run) {
        std::cerr << "loorush-headless-bench: " << (parsed.error.empty() ? botUsageText() : parsed.error) << "\n";
        return 2;
    }
    rusage before{}, after{};
    getrusage(RUSAGE_SELF, &before);
    std::ostringstream table;
    int status = runBot(parsed.options, table, std::cerr);
    getrusage(RUSAGE_SELF, &after);
    if (status != 0) return status;

    const double gameSeconds = eng::Clock::instance().now() - clockForSeed(parsed.options.seed);
    const double cpu = cpuSeconds(after) - cpuSeconds(before);
    std::smatch summary;
    const std::string text = table.str();
    if (!std::regex_search(text, summary, std::regex("stages (\\d+) won \\d+ lost \\d+ games (\\d+)"))) {
        std::cerr << "loorush-headless-bench: the bot printed no summary\n";
        return 1;
    }
    std::cout << "stages " << summary[1] << " games " << summary[2] << " game_seconds " << gameSeconds << " cpu_seconds " << cpu
              << " game_seconds_per_cpu_second " << (cpu > 0 ? gameSeconds / cpu : 0) << " peak_rss_mib "
              << double(after.ru_maxrss) / 1024 << "\n";
    return 0;
}
