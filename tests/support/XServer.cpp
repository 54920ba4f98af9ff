#include "XServer.h"

#include <fcntl.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <thread>
#include <vector>

extern char** environ;

namespace {

// Starts a program found on PATH with its output silenced; 0 when it cannot start.
pid_t startQuietly(std::vector<std::string> args, char** env) {
    std::vector<char*> argv;
    for (auto& a : args) argv.push_back(a.data());
    argv.push_back(nullptr);
    posix_spawn_file_actions_t quiet;
    posix_spawn_file_actions_init(&quiet);
    posix_spawn_file_actions_addopen(&quiet, STDOUT_FILENO, "/dev/null", O_WRONLY, 0);
    posix_spawn_file_actions_addopen(&quiet, STDERR_FILENO, "/dev/null", O_WRONLY, 0);
    pid_t pid = 0;
    if (posix_spawnp(&pid, argv[0], &quiet, nullptr, argv.data(), env) != 0) pid = 0;
    posix_spawn_file_actions_destroy(&quiet);
    return pid;
}

void stop(pid_t pid) {
    if (pid <= 0) return;
    kill(pid, SIGTERM);
    waitpid(pid, nullptr, 0);
}

// This process's environment with DISPLAY set to `display`.
std::vector<std::string> environmentWith(const std::string& display) {
    std::vector<std::string> env;
    for (char** e = environ; *e; ++e) {
        if (std::string(*e).rfind("DISPLAY=", 0) != 0) env.push_back(*e);
    }
    env.push_back("DISPLAY=" + display);
    return env;
}

// openbox runs its start-up command once it has taken over the screen and is
// about to handle windows; the command marks the root window. (Windows mapped
// earlier in its start-up can be lost, and SDL then waits for them for ever.)
const char* const kReadyCommand = "xprop -root -f LOORUSH_WM_READY 8s -set LOORUSH_WM_READY yes";

bool windowManagerReady(const std::string& display) {
    const std::string command = "DISPLAY=" + display + " xprop -root LOORUSH_WM_READY 2>/dev/null | grep -q yes";
    return std::system(command.c_str()) == 0;
}

}  // namespace

XServer::XServer(int width, int height, bool windowManager) {
    int fds[2];
    if (pipe(fds) != 0) return;
    // Xvfb writes the display number it took to the descriptor once it is ready.
    // It listens on the abstract socket only: a server's file socket, removed
    // as it ends, could take away that of a server just started on the same
    // number by a test running beside it. It never resets: by default the
    // server starts over when its last client leaves, and refuses clients
    // while it does, so a test that closes its window and opens another (or
    // a tool that connects before openbox does) could find no display.
    const std::string screen = std::to_string(width) + "x" + std::to_string(height) + "x24";
    server_ = startQuietly({"Xvfb", "-displayfd", std::to_string(fds[1]), "-screen", "0", screen, "-nolisten", "tcp",
                            "-nolisten", "unix", "-noreset"},
                           environ);
    close(fds[1]);
    char number[16] = {};
    const ssize_t n = server_ ? read(fds[0], number, sizeof number - 1) : 0;
    close(fds[0]);
    if (n <= 0) return;
    char name[24];
    std::snprintf(name, sizeof name, ":%d", std::atoi(number));  // the number came with a new line
    display_ = name;
    if (!windowManager) return;

    std::vector<std::string> env = environmentWith(display_);
    std::vector<char*> envp;
    for (auto& e : env) envp.push_back(e.data());
    envp.push_back(nullptr);
    windowManager_ = startQuietly({"openbox", "--sm-disable", "--startup", kReadyCommand}, envp.data());
    // A minute at most: a machine busy with other builds starts openbox slowly.
    const auto giveUp = std::chrono::steady_clock::now() + std::chrono::seconds(60);
    while (windowManager_ && !windowManagerReady(display_) && std::chrono::steady_clock::now() < giveUp)
        std::this_thread::sleep_for(std::chrono::milliseconds(50));
    if (!windowManager_ || !windowManagerReady(display_)) display_.clear();
}

XServer::~XServer() {
    stop(windowManager_);
    stop(server_);
}
