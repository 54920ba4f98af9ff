/*
 * Starts the built game as a child process and follows it until it is reaped; status_ stays empty
 * until a waitpid here has collected the child, and the destructor kills only while it is empty.
 */
#include "StartedProgram.h"

#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>

#include <chrono>
#include <thread>

extern char** environ;

bool eventually(const std::function<bool()>& done) {
    const auto giveUp = std::chrono::steady_clock::now() + std::chrono::seconds(60);
    while (std::chrono::steady_clock::now() < giveUp) {
        if (done()) return true;
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
    // One last look, so that a state reached during the final sleep still counts.
    return done();
}

StartedProgram::StartedProgram(std::vector<std::string> args) {
    args.insert(args.begin(), LOORUSH_BINARY);
    std::vector<char*> argv;
    for (auto& a : args) argv.push_back(a.data());
    argv.push_back(nullptr);
    if (posix_spawn(&pid_, LOORUSH_BINARY, nullptr, nullptr, argv.data(), environ) != 0) pid_ = 0;
}

StartedProgram::~StartedProgram() {
    if (pid_ <= 0 || status_) return;
    kill(pid_, SIGKILL);
    waitpid(pid_, nullptr, 0);
}

void StartedProgram::signal(int number) { kill(pid_, number); }

bool StartedProgram::ended() {
    int status = 0;
    // A child can be reaped only once, so its status is kept and later calls answer from it.
    if (!status_ && waitpid(pid_, &status, WNOHANG) == pid_) status_ = status;
    return status_.has_value();
}

std::optional<int> StartedProgram::exitStatus() {
    if (!ended() || !WIFEXITED(*status_)) return std::nullopt;
    return WEXITSTATUS(*status_);
}
