#pragma once
// Opens links in the user's browser with /usr/bin/xdg-open, by that path and
// never looked up on PATH (a folder put first there cannot stand in): an argument vector, no
// shell. The child gets no file of the game's (every descriptor above
// standard error is closed in it); what it prints goes to the engine's log,
// a line at a time, never to the terminal; each child is reaped once it has
// ended, at the next poll().
#include <sys/types.h>

#include <string>
#include <vector>

class LinkOpener {
public:
    explicit LinkOpener(std::string program = "/usr/bin/xdg-open");
    ~LinkOpener();
    LinkOpener(const LinkOpener&) = delete;
    LinkOpener& operator=(const LinkOpener&) = delete;

    // Starts the program on the link and does not wait; false when it could not start.
    bool open(const std::string& url);
    // Forwards what the children printed and reaps those that have ended (every frame).
    void poll();
    // Children still running, or whose output is still open (a browser they started).
    std::size_t pending() const { return children_.size(); }

private:
    struct Child {
        pid_t pid = -1;       // -1 once reaped
        int output = -1;      // read end of its standard output and error; -1 once closed
        std::string partial;  // the start of a line not ended yet
    };
    void forward(Child& child);

    std::string program_;
    std::vector<Child> children_;
};
