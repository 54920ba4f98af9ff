/*
 * Starts a program for each link and collects its output through a pipe. open() adds a child to
 * the list; poll() must then be called regularly, since it alone moves output to the log, reaps
 * ended children and drops finished entries. Reads and waits never block, so the game's frames go
 * on.
 */
#include "LinkOpener.h"

#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>

#include "eng/Log.h"

LinkOpener::LinkOpener(std::string program) : program_(std::move(program)) {}

LinkOpener::~LinkOpener() {
    poll();
    // Children still running are left to end by themselves; init reaps them.
    for (Child& child : children_) {
        if (!child.partial.empty()) eng::log("%s: %s", program_.c_str(), child.partial.c_str());
        if (child.output >= 0) ::close(child.output);
    }
}

bool LinkOpener::open(const std::string& url) {
    poll();
    int pipeEnds[2];
    // Close-on-exec keeps both ends out of other children; the dup2 copies below lose that flag
    // and so survive in this one.
    if (::pipe2(pipeEnds, O_CLOEXEC) != 0) return false;
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, STDIN_FILENO, "/dev/null", O_RDONLY, 0);
    posix_spawn_file_actions_adddup2(&actions, pipeEnds[1], STDOUT_FILENO);
    posix_spawn_file_actions_adddup2(&actions, pipeEnds[1], STDERR_FILENO);
    // Libraries open files without close-on-exec too (a music file, fonts).
    posix_spawn_file_actions_addclosefrom_np(&actions, STDERR_FILENO + 1);
    std::string program = program_, argument = url;
    char* argv[] = {program.data(), argument.data(), nullptr};
    pid_t pid = -1;
    const int failed = posix_spawn(&pid, program_.c_str(), &actions, nullptr, argv, environ);
    posix_spawn_file_actions_destroy(&actions);
    ::close(pipeEnds[1]);
    if (failed) {
        ::close(pipeEnds[0]);
        return false;
    }
    ::fcntl(pipeEnds[0], F_SETFL, O_NONBLOCK);
    children_.push_back({pid, pipeEnds[0], ""});
    return true;
}

void LinkOpener::forward(Child& child) {
    char piece[4096];
    for (;;) {
        const ssize_t n = ::read(child.output, piece, sizeof piece);
        if (n < 0 && errno == EINTR) continue;
        if (n < 0) return;  // nothing more for now
        // End of output comes only when every copy of the write end is closed, which is why open()
        // closes the parent's. An unfinished last line is logged here.
        if (n == 0) {
            if (!child.partial.empty()) eng::log("%s: %s", program_.c_str(), child.partial.c_str());
            child.partial.clear();
            ::close(child.output);
            child.output = -1;
            return;
        }
        child.partial.append(piece, std::size_t(n));
        // With "ab" held over and "c\nd" read, "abc" is logged and "d" waits for the next read.
        for (std::size_t end; (end = child.partial.find('\n')) != std::string::npos;) {
            eng::log("%s: %s", program_.c_str(), child.partial.substr(0, end).c_str());
            child.partial.erase(0, end + 1);
        }
    }
}

void LinkOpener::poll() {
    for (Child& child : children_) {
        if (child.output >= 0) forward(child);
        // Clearing the pid prevents a later wait on a number the system may have reused.
        if (child.pid > 0 && ::waitpid(child.pid, nullptr, WNOHANG) == child.pid) child.pid = -1;
    }
    // Exit and end of output can come in either order, so an entry stays until both have happened.
    std::erase_if(children_, [](const Child& c) { return c.pid < 0 && c.output < 0; });
}
