#include "BotRun.h"

#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <sstream>
#include <stdexcept>

#include "Scenario.h"

namespace {

std::vector<BotRow> tableOf(const std::string& out) {
    std::vector<BotRow> rows;
    std::istringstream lines(out);
    for (std::string line; std::getline(lines, line);) {
        // "Scene1Layer (hand washing)   ordinary   3   3   0   4.70"
        auto close = line.find(')');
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
    TempDir folder;
    const std::string outFile = folder.file("stdout"), errFile = folder.file("stderr");
    std::vector<char*> argv{const_cast<char*>(LOORUSH_BOT_BINARY)};
    for (const auto& a : args) argv.push_back(const_cast<char*>(a.c_str()));
    argv.push_back(nullptr);

    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, STDIN_FILENO, "/dev/null", O_RDONLY, 0);
    posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, outFile.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
    posix_spawn_file_actions_addopen(&actions, STDERR_FILENO, errFile.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
    pid_t pid = 0;
    int spawned = posix_spawn(&pid, argv[0], &actions, nullptr, argv.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    if (spawned != 0) throw std::runtime_error("cannot start " LOORUSH_BOT_BINARY);
    int status = 0;
    while (waitpid(pid, &status, 0) < 0) {
    }

    BotRunResult r;
    r.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
    r.out = readTextFile(outFile);
    r.err = readTextFile(errFile);
    r.rows = tableOf(r.out);
    r.summary = lastLine(r.out);
    return r;
}
