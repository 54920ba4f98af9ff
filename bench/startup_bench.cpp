// Start-up: from starting a program to its first frame on screen, in a real
// window: loorush showing the main menu, or the LOVE peer the menu's frame.
// Runs the program several times on the same saved game; the first run (the
// first launch, which also warms the file cache) is not counted. In the
// program's arguments {script} stands for a script of one frame and {data}
// for the saved game's folder. Needs a display (xvfb-run); the program's own
// output is dropped.
//   loorush-startup-bench PROBE_LIBRARY RUNS PROGRAM [ARGS...]
#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <string>
#include <vector>

extern char** environ;

namespace {

long long monotonicNanoseconds() {
    timespec now{};
    clock_gettime(CLOCK_MONOTONIC, &now);
    return static_cast<long long>(now.tv_sec) * 1000000000LL + now.tv_nsec;
}

struct Launch {
    double firstFrameMs = -1, exitMs = -1;
    long pictures = 0, picturesTwice = 0;  // decoded before the first frame
};

// One run of the program.
Launch launchOnce(const std::string& probe, const std::vector<std::string>& args) {
    const std::string& program = args.front();

    int pipeFds[2];
    if (pipe(pipeFds) != 0) return {};
    std::vector<std::string> env;
    for (char** e = environ; *e; ++e) env.emplace_back(*e);
    env.push_back("LD_PRELOAD=" + probe);
    env.push_back("LOORUSH_FIRST_FRAME_FD=" + std::to_string(pipeFds[1]));
    std::vector<char*> envp;
    for (auto& e : env) envp.push_back(e.data());
    envp.push_back(nullptr);
    std::vector<std::string> words = args;
    std::vector<char*> argv;
    for (auto& a : words) argv.push_back(a.data());
    argv.push_back(nullptr);

    const long long start = monotonicNanoseconds();
    posix_spawn_file_actions_t quiet;
    posix_spawn_file_actions_init(&quiet);
    posix_spawn_file_actions_addopen(&quiet, STDOUT_FILENO, "/dev/null", O_WRONLY, 0);
    posix_spawn_file_actions_addopen(&quiet, STDERR_FILENO, "/dev/null", O_WRONLY, 0);
    pid_t pid = 0;
    const int spawned = posix_spawnp(&pid, program.c_str(), &quiet, nullptr, argv.data(), envp.data());
    posix_spawn_file_actions_destroy(&quiet);
    close(pipeFds[1]);
    if (spawned != 0) {
        close(pipeFds[0]);
        return {};
    }
    std::string reported;
    char buffer[64];
    for (ssize_t n; (n = read(pipeFds[0], buffer, sizeof buffer)) > 0;) reported.append(buffer, std::size_t(n));
    close(pipeFds[0]);
    int status = 0;
    waitpid(pid, &status, 0);
    Launch launch;
    launch.exitMs = double(monotonicNanoseconds() - start) / 1e6;
    long long shownAt = 0;
    if (WIFEXITED(status) && WEXITSTATUS(status) == 0 &&
        std::sscanf(reported.c_str(), "%lld %ld %ld", &shownAt, &launch.pictures, &launch.picturesTwice) == 3)
        launch.firstFrameMs = double(shownAt - start) / 1e6;
    return launch;
}

double median(std::vector<double> v) {
    std::sort(v.begin(), v.end());
    return v.size() % 2 ? v[v.size() / 2] : (v[v.size() / 2 - 1] + v[v.size() / 2]) / 2;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc < 4) {
        std::cerr << "usage: loorush-startup-bench PROBE_LIBRARY RUNS PROGRAM [ARGS...]\n";
        return 2;
    }
    const int runs = std::atoi(argv[2]);
    if (runs < 1) {
        std::cerr << "loorush-startup-bench: RUNS must be a positive number, got " << argv[2] << "\n";
        return 2;
    }
    const auto folder = std::filesystem::temp_directory_path() / ("loorush-startup-" + std::to_string(getpid()));
    std::filesystem::create_directories(folder / "data");
    std::ofstream(folder / "one-frame.txt") << "wait 0.0167\nquit\n";
    std::vector<std::string> args(argv + 3, argv + argc);
    for (std::string& a : args) {
        if (a == "{script}") a = (folder / "one-frame.txt").string();
        if (a == "{data}") a = (folder / "data").string();
    }
    std::vector<double> firstFrames, exits;
    Launch last;
    for (int i = 0; i <= runs; ++i) {
        Launch launch = launchOnce(argv[1], args);
        if (launch.firstFrameMs < 0) {
            std::cerr << "loorush-startup-bench: the program showed no frame (is there a display?)\n";
            std::filesystem::remove_all(folder);
            return 1;
        }
        if (i == 0) continue;  // warms the file cache
        last = launch;
        firstFrames.push_back(launch.firstFrameMs);
        exits.push_back(launch.exitMs);
    }
    std::filesystem::remove_all(folder);
    std::printf(
        "runs %d first_frame_ms_median %.1f first_frame_ms_min %.1f first_frame_ms_max %.1f exit_ms_median %.1f"
        " pictures_decoded %ld pictures_decoded_twice %ld\n",
        runs, median(firstFrames), *std::min_element(firstFrames.begin(), firstFrames.end()),
        *std::max_element(firstFrames.begin(), firstFrames.end()), median(exits), last.pictures, last.picturesTwice);
    return 0;
}
