#pragma once
// The built loorush started in the background with its own arguments, for
// tests that act on a running game (signals, a window closed or clicked),
// and a wait for a state that gives a loaded machine a minute.
#include <sys/types.h>

#include <functional>
#include <optional>
#include <string>
#include <vector>

// Polls `done` until it holds, for at most a minute: a loaded machine can be slow to start the game.
bool eventually(const std::function<bool()>& done);

// The program started with `args`, reaped (killed first if it still runs) when the object goes.
class StartedProgram {
public:
    explicit StartedProgram(std::vector<std::string> args);
    ~StartedProgram();
    StartedProgram(const StartedProgram&) = delete;
    StartedProgram& operator=(const StartedProgram&) = delete;

    bool started() const { return pid_ > 0; }
    void signal(int number);
    bool ended();
    // The exit status once it ended by itself; nullopt while it runs or when a signal killed it.
    std::optional<int> exitStatus();

private:
    pid_t pid_ = 0;
    std::optional<int> status_;
};
