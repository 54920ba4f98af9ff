/*
 * Runs programs as child processes and gathers what they leave behind. Each run gets a temporary
 * folder for its output, logs and, unless the caller names another, its data; spawnAndWait starts
 * the child and blocks until it ends, and the files are then read into the result before the
 * folder goes out of scope. runScenario adds the game's script and log options, while runProgram
 * passes the caller's arguments unchanged.
 */
#include "Scenario.h"

#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <charconv>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <stdexcept>

namespace {

// to_chars gives the shortest text that reads back as the same double: 0.1 becomes "0.1", where
// to_string would give "0.100000".
std::string formatNumber(double value) {
    char buf[64];
    auto [end, ec] = std::to_chars(buf, buf + sizeof buf, value);
    return ec == std::errc() ? std::string(buf, end) : std::to_string(value);
}

// This process's environment with XDG_DATA_HOME pointing into `home`, so that
// a run without --data-dir never touches the real user's store.
std::vector<std::string> childEnvironment(const std::string& home) {
    std::vector<std::string> env;
    for (char** e = environ; *e; ++e) {
        // 14 is the length of "XDG_DATA_HOME=" with its equals sign. An inherited value is left
        // out so that the child sees just the one added below.
        if (std::strncmp(*e, "XDG_DATA_HOME=", 14) != 0) env.emplace_back(*e);
    }
    env.push_back("XDG_DATA_HOME=" + home);
    return env;
}

// Runs the program in `folder` with its output captured there; returns the
// exit status (128 + signal when killed).
int spawnAndWait(const char* binary, const std::vector<std::string>& args, const std::string& folder) {
    const std::string outFile = folder + "/stdout", errFile = folder + "/stderr";
    // The pointers borrow the strings of `args`, which must stay unchanged until the child has
    // started; the casts are there because posix_spawn takes non-const pointers.
    std::vector<char*> argv;
    argv.push_back(const_cast<char*>(binary));
    for (const auto& a : args) argv.push_back(const_cast<char*>(a.c_str()));
    argv.push_back(nullptr);
    std::vector<std::string> env = childEnvironment(folder + "/xdg-data");
    std::vector<char*> envp;
    // Taken only once `env` is complete, as a growing vector would move its strings and leave
    // these pointers dangling.
    for (auto& e : env) envp.push_back(e.data());
    envp.push_back(nullptr);

    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, STDIN_FILENO, "/dev/null", O_RDONLY, 0);
    posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, outFile.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
    posix_spawn_file_actions_addopen(&actions, STDERR_FILENO, errFile.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
    pid_t pid = 0;
    int rc = posix_spawn(&pid, binary, &actions, nullptr, argv.data(), envp.data());
    posix_spawn_file_actions_destroy(&actions);
    // posix_spawn returns the error number itself, so the message is made from rc and not from
    // errno.
    if (rc != 0) throw std::runtime_error(std::string("cannot start ") + binary + ": " + std::strerror(rc));

    int status = 0;
    // A signal to this process can interrupt the wait (EINTR) while the child still runs; then it
    // waits again.
    while (waitpid(pid, &status, 0) < 0) {
        if (errno != EINTR) throw std::runtime_error("waitpid failed");
    }
    if (WIFEXITED(status)) return WEXITSTATUS(status);
    // The shell's convention: a child killed by SIGKILL (9) gives 137.
    if (WIFSIGNALED(status)) return 128 + WTERMSIG(status);
    return -1;
}

}  // namespace

ScenarioResult runScenario(const std::string& scriptText, const ScenarioOptions& options) {
    TempDir run;
    ScenarioResult result;
    result.scriptPath = run.file("script.txt");
    writeTextFile(result.scriptPath, scriptText);
    // A caller that wants the store to outlast the run, or to be shared by several, names its own
    // folder; the default is new for each run.
    const std::string dataDir = options.dataDir.empty() ? run.file("data") : options.dataDir;

    std::vector<std::string> args = {
        "--script",   result.scriptPath,    "--window",    options.window,        "--data-dir", dataDir,
        "--host-log", run.file("host.log"), "--audio-log", run.file("audio.log"), "--trace",    run.file("trace.log"),
        "--link-log", run.file("link.log"), "--log",       run.file("engine.log")};
    if (options.headless) args.push_back("--headless");
    if (options.clock) {
        args.push_back("--clock");
        args.push_back(formatNumber(*options.clock));
    }
    // Last, after the standard options and the clock.
    args.insert(args.end(), options.extraArgs.begin(), options.extraArgs.end());

    result.exitCode = spawnAndWait(LOORUSH_BINARY, args, run.path());
    result.stdoutText = readTextFile(run.file("stdout"));
    result.stderrText = readTextFile(run.file("stderr"));
    const std::string store = dataDir + "/store.json";
    result.storeExists = std::filesystem::exists(store);
    result.storeText = readTextFile(store);
    result.hostLog = readLines(run.file("host.log"));
    result.audioLog = readLines(run.file("audio.log"));
    result.trace = readLines(run.file("trace.log"));
    result.linkLog = readLines(run.file("link.log"));
    result.log = readLines(run.file("engine.log"));
    return result;
}

// `binary` must be a path, since posix_spawn does not search PATH. A program that fails still
// returns a result with its exit code; only one that cannot be started or waited for throws.
ProgramResult runProgram(const char* binary, const std::vector<std::string>& args) {
    TempDir run;
    ProgramResult result;
    result.exitCode = spawnAndWait(binary, args, run.path());
    result.stdoutText = readTextFile(run.file("stdout"));
    result.stderrText = readTextFile(run.file("stderr"));
    return result;
}

ProgramResult runLoorush(const std::vector<std::string>& args) { return runProgram(LOORUSH_BINARY, args); }
