#pragma once
// Plays a script of touches and app events against a running game, one fixed
// frame at a time. One command a line, '#' starts a comment:
//   wait S                   run S seconds of game time: round(S * 60) frames
//   down X Y | move X Y | up X Y   one touch event, delivered with the next frame
//   drag X1 Y1 X2 Y2 S       a touch from the first point to the second over
//                            round(S * 60) frames, one move each frame
//   background | foreground  the app leaves for / returns from the background
//   surface                  the drawing surface is created again
//   shot FILE                write the current frame as a PNG (SDL builds)
//   quit                     end the run at once
// Points are design-space points (1024 x 768, y up), stretched to the surface.
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "eng/Director.h"

// What a script drives; Session is the real one.
class ScriptTarget {
public:
    virtual ~ScriptTarget() = default;
    virtual void frame() = 0;
    virtual void touch(eng::TouchPhase phase, eng::Vec2 windowPixels) = 0;
    virtual void background() = 0;
    virtual void foreground() = 0;
    virtual void surfaceRecreated() = 0;
    virtual bool captureScreenshot(const std::string& path) = 0;
    virtual eng::Size surfaceSize() const = 0;
};

struct ScriptCommand {
    enum class Kind { Wait, Down, Move, Up, Drag, Background, Foreground, Surface, Shot, Quit };
    Kind kind = Kind::Wait;
    int line = 0;
    std::uint64_t frames = 0;  // Wait, Drag
    eng::Vec2 from;            // Down, Move, Up; Drag's start
    eng::Vec2 to;              // Drag's end
    std::string file;          // Shot
};

class ScriptPlayer {
public:
    // Parses the whole script. On the first bad line: nullopt, and `error`
    // says "FILE:LINE: what is wrong".
    static std::optional<ScriptPlayer> parse(const std::string& text, const std::string& fileName, std::string& error);
    // Reads the file as a stream, a line at a time: a file that cannot be
    // read, a folder, more than kLargestScript bytes or more than kMostCommands
    // commands is an error naming it.
    static std::optional<ScriptPlayer> load(const std::string& path, std::string& error);
    static constexpr std::uint64_t kLargestScript = std::uint64_t(64) << 20;
    // Each command held takes some 64 bytes, more than its line's text: a
    // script of tiny lines within kLargestScript would take a gigabyte.
    static constexpr std::size_t kMostCommands = 1000000;

    // Performs the commands that are due, then steps exactly one frame.
    // Without a frame: a quit, a shot that could not be written, and the end
    // of a script whose last commands left no touch for a frame to deliver.
    void stepFrame(ScriptTarget& target);
    bool done() const;
    // Why the run stopped early ("" when it did not): "FILE:LINE: ...".
    const std::string& failure() const { return failure_; }
    const std::vector<ScriptCommand>& commands() const { return commands_; }

private:
    ScriptPlayer(std::string fileName, std::vector<ScriptCommand> commands)
        : fileName_(std::move(fileName)), commands_(std::move(commands)) {}
    // Runs instant commands until one that takes frames is next, or the run
    // ends; true when a touch was queued.
    bool performDueCommands(ScriptTarget& target);
    void perform(const ScriptCommand& command, ScriptTarget& target);
    void queueDragEvents(const ScriptCommand& drag, ScriptTarget& target);

    std::string fileName_;
    std::vector<ScriptCommand> commands_;
    std::size_t next_ = 0;          // the command under way or next to start
    std::uint64_t framesDone_ = 0;  // frames of a wait or drag under way stepped so far
    bool stopped_ = false;
    std::string failure_;
};
