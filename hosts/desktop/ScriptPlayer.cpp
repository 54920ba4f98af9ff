/*
 * Reads a script of timed touches and host events and plays it frame by frame against a
 * ScriptTarget. The whole text is parsed into commands first, so a fault on any line is reported
 * before anything is played. stepFrame then performs the commands that take no time, counts one
 * frame of the wait or drag that follows, and asks the target for that frame. The position is held
 * in next_ and framesDone_, the latter being above zero only while a timed command is under way.
 */
#include "ScriptPlayer.h"

#include <charconv>
#include <cmath>
#include <fstream>
#include <map>
#include <sstream>

namespace {

using Kind = ScriptCommand::Kind;

constexpr double kFramesPerSecond = 60;
constexpr double kLongestTime = 1e9;  // seconds; keeps the frame count exact
constexpr float kDesignWidth = 1024;
constexpr float kDesignHeight = 768;
constexpr double kFarthestPoint = 1e6;  // design units from the origin; keeps points exact floats
// What separates words: the blanks that the word splitting skips.
constexpr const char* kBlanks = " \t\n\v\f\r";

#ifdef LOORUSH_HAVE_SDL
constexpr bool kCanShoot = true;
#else
constexpr bool kCanShoot = false;
#endif

// The count is checked for the commands that take separate words; shot has its own reading in
// parseLine, and its count goes unused there.
struct Syntax {
    Kind kind;
    const char* arguments;  // as the error messages show them
    std::size_t count;
};

const std::map<std::string, Syntax>& syntaxes() {
    static const std::map<std::string, Syntax> table = {
        {"wait", {Kind::Wait, "S", 1}},
        {"down", {Kind::Down, "X Y", 2}},
        {"move", {Kind::Move, "X Y", 2}},
        {"up", {Kind::Up, "X Y", 2}},
        {"drag", {Kind::Drag, "X1 Y1 X2 Y2 S", 5}},
        {"background", {Kind::Background, "", 0}},
        {"foreground", {Kind::Foreground, "", 0}},
        {"surface", {Kind::Surface, "", 0}},
        {"shot", {Kind::Shot, "FILE", 1}},
        {"quit", {Kind::Quit, "", 0}},
    };
    return table;
}

std::vector<std::string> splitWords(const std::string& text) {
    std::istringstream in(text);
    std::vector<std::string> words;
    for (std::string w; in >> w;) words.push_back(w);
    return words;
}

// One line's parse; throws the message (without FILE:LINE) on a fault.
struct LineError {
    std::string message;
};

// The whole word must be a finite number: "1.5s", "+2" and "inf" are all refused. The name is
// passed along for the message only.
double number(const std::string& name, const std::string& word) {
    double value = 0;
    auto [end, ec] = std::from_chars(word.data(), word.data() + word.size(), value);
    if (ec != std::errc() || end != word.data() + word.size() || !std::isfinite(value)) {
        throw LineError{"'" + name + "': '" + word + "' is not a number"};
    }
    return value;
}

float coordinate(const std::string& name, const std::string& word) {
    double value = number(name, word);
    if (std::fabs(value) > kFarthestPoint) {
        throw LineError{"'" + name + "': the coordinate " + word + " is out of range (-1e6 to 1e6)"};
    }
    return static_cast<float>(value);
}

// Rounds to the nearest frame at 60 a second: "0.5" gives 30, "0.01" is 0.6 of a frame and gives
// 1, and "0.008" is 0.48 and gives 0. Both limits are tested before the conversion, so the rounded
// value fits the unsigned count.
std::uint64_t frameCount(const std::string& name, const std::string& word) {
    double seconds = number(name, word);
    if (seconds < 0) throw LineError{"'" + name + "': the time must not be negative, got " + word};
    if (seconds > kLongestTime) throw LineError{"'" + name + "': the time " + word + " is too long"};
    return static_cast<std::uint64_t>(std::llround(seconds * kFramesPerSecond));
}

// Needs at least one word in the text, since it takes the first without looking; parse skips blank
// lines before calling it.
ScriptCommand parseLine(const std::string& text) {
    std::vector<std::string> words = splitWords(text);
    const std::string& name = words.front();
    auto found = syntaxes().find(name);
    if (found == syntaxes().end()) throw LineError{"unknown command '" + name + "'"};
    const Syntax& syntax = found->second;

    ScriptCommand command;
    command.kind = syntax.kind;
    if (syntax.kind == Kind::Shot) {
        if (!kCanShoot) throw LineError{"'shot' needs the SDL backend, which this build of loorush does not have"};
        // The file is the rest of the line, so that its name may hold spaces.
        auto start = text.find_first_not_of(kBlanks, text.find(name) + name.size());
        if (start == std::string::npos) throw LineError{"'shot' needs FILE"};
        // Trailing blanks are cut, including the carriage return that a file with CRLF line ends
        // leaves on each line. Blanks inside the name are kept as written.
        command.file = text.substr(start, text.find_last_not_of(kBlanks) + 1 - start);
        return command;
    }
    std::size_t given = words.size() - 1;
    if (given != syntax.count) {
        throw LineError{"'" + name + "' takes " + (syntax.count ? std::string(syntax.arguments) : "no arguments") +
                        ", got " + std::to_string(given) + " argument" + (given == 1 ? "" : "s")};
    }
    switch (syntax.kind) {
        case Kind::Wait: command.frames = frameCount(name, words[1]); break;
        case Kind::Down:
        case Kind::Move:
        case Kind::Up: command.from = {coordinate(name, words[1]), coordinate(name, words[2])}; break;
        case Kind::Drag:
            command.from = {coordinate(name, words[1]), coordinate(name, words[2])};
            command.to = {coordinate(name, words[3]), coordinate(name, words[4])};
            command.frames = frameCount(name, words[5]);
            break;
        default: break;
    }
    return command;
}

// Scripts are written for a screen of 1024 by 768, and each axis is scaled on its own: the point
// 512 384 lands at 1024 768 on a surface of 2048 by 1536.
eng::Vec2 toSurface(eng::Vec2 design, eng::Size surface) {
    return {design.x / kDesignWidth * surface.width, design.y / kDesignHeight * surface.height};
}

}  // namespace

std::optional<ScriptPlayer> ScriptPlayer::parse(const std::string& text, const std::string& fileName,
                                                std::string& error) {
    std::vector<ScriptCommand> commands;
    std::istringstream in(text);
    int lineNumber = 0;
    for (std::string line; std::getline(in, line);) {
        // Blank and comment lines count too, so the number in a message is the one an editor
        // shows.
        ++lineNumber;
        // A '#' starts a comment wherever it stands, so a screenshot's file name cannot hold one.
        // Without a '#' the whole line is kept.
        std::string content = line.substr(0, line.find('#'));
        if (content.find_first_not_of(kBlanks) == std::string::npos) continue;
        try {
            ScriptCommand command = parseLine(content);
            command.line = lineNumber;
            commands.push_back(std::move(command));
        } catch (const LineError& e) {
            error = fileName + ":" + std::to_string(lineNumber) + ": " + e.message;
            return std::nullopt;
        }
    }
    // A text with no commands still gives a player, one that is done from the start.
    return ScriptPlayer(fileName, std::move(commands));
}

std::optional<ScriptPlayer> ScriptPlayer::load(const std::string& path, std::string& error) {
    // Read as bytes; parsing copes with either kind of line end.
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        error = path + ": cannot read the script";
        return std::nullopt;
    }
    std::ostringstream text;
    text << in.rdbuf();
    return parse(text.str(), path, error);
}

bool ScriptPlayer::done() const { return stopped_ || next_ >= commands_.size(); }

// Plays one frame's worth of the script. With "down 5 5", "wait 0.05" and "up 5 5", the first call
// queues the touch and runs frame 1 of 3, the third finishes the wait, and the fourth queues the
// release and runs one more frame to deliver it.
void ScriptPlayer::stepFrame(ScriptTarget& target) {
    if (done()) return;
    const bool touchQueued = performDueCommands(target);
    // A quit or a failed shot ends the script here, with no further frame.
    if (stopped_) return;
    if (next_ < commands_.size()) {
        // performDueCommands stops only at a wait or drag of one frame or more, so the command
        // found here is timed and the count below can reach its length.
        const ScriptCommand& timed = commands_[next_];
        // Must come before framesDone_ is raised, because the drag works out its current frame
        // from that count. The touches are queued ahead of the frame that is to deliver them.
        if (timed.kind == Kind::Drag) queueDragEvents(timed, target);
        if (++framesDone_ == timed.frames) {
            ++next_;
            framesDone_ = 0;
        }
    } else if (!touchQueued) {
        return;  // the script ended with nothing left for a frame to deliver
    }
    target.frame();
}

// Performs commands up to the next one that takes frames, and tells whether a touch was queued, so
// that stepFrame knows a last frame is still needed when the script runs out.
bool ScriptPlayer::performDueCommands(ScriptTarget& target) {
    bool touchQueued = false;
    if (framesDone_ > 0) return touchQueued;  // a wait or drag is under way
    while (next_ < commands_.size() && !stopped_) {
        const ScriptCommand& command = commands_[next_];
        bool takesFrames = command.kind == Kind::Wait || command.kind == Kind::Drag;
        // A wait or drag that rounds to no frames does not stop the loop: it is performed and
        // passed like an untimed command. Left to stepFrame, its count would go from 0 to 1 and
        // never equal its length of 0.
        if (takesFrames && command.frames > 0) break;
        touchQueued = touchQueued || command.kind == Kind::Down || command.kind == Kind::Move ||
                      command.kind == Kind::Up || command.kind == Kind::Drag;
        perform(command, target);
        ++next_;
    }
    return touchQueued;
}

void ScriptPlayer::perform(const ScriptCommand& command, ScriptTarget& target) {
    const eng::Size surface = target.surfaceSize();
    switch (command.kind) {
        case Kind::Wait: break;
        case Kind::Down: target.touch(eng::TouchPhase::Began, toSurface(command.from, surface)); break;
        case Kind::Move: target.touch(eng::TouchPhase::Moved, toSurface(command.from, surface)); break;
        case Kind::Up: target.touch(eng::TouchPhase::Ended, toSurface(command.from, surface)); break;
        case Kind::Drag:  // a drag of no time: it begins and ends before the next frame
            target.touch(eng::TouchPhase::Began, toSurface(command.from, surface));
            target.touch(eng::TouchPhase::Ended, toSurface(command.to, surface));
            break;
        case Kind::Background: target.background(); break;
        case Kind::Foreground: target.foreground(); break;
        case Kind::Surface: target.surfaceRecreated(); break;
        case Kind::Shot:
            // Taken between frames, so touches queued just before it have not been played yet. A
            // failure stops the script and leaves its message, which the caller turns into a
            // failed run.
            if (!target.captureScreenshot(command.file)) {
                failure_ = fileName_ + ":" + std::to_string(command.line) + ": could not write the screenshot " +
                           command.file;
                stopped_ = true;
            }
            break;
        case Kind::Quit: stopped_ = true; break;
    }
}

// Frame k of n: the touch begins on the first, moves to k/n of the way on
// every one and ends at the second point on the last.
void ScriptPlayer::queueDragEvents(const ScriptCommand& drag, ScriptTarget& target) {
    // Asked for on every frame, so a drag follows a surface whose size changes on the way.
    const eng::Size surface = target.surfaceSize();
    const std::uint64_t k = framesDone_ + 1;
    if (k == 1) target.touch(eng::TouchPhase::Began, toSurface(drag.from, surface));
    // The last frame uses the end point itself, free of rounding. A drag of a single frame sends
    // its beginning, move and end together.
    if (k == drag.frames) {
        target.touch(eng::TouchPhase::Moved, toSurface(drag.to, surface));
        target.touch(eng::TouchPhase::Ended, toSurface(drag.to, surface));
        return;
    }
    // Divided as doubles, since large frame counts would lose digits as floats. A drag of 4 frames
    // from 0 to 100 moves to 25, 50 and 75, then ends at 100 by the branch above.
    const float share = static_cast<float>(static_cast<double>(k) / static_cast<double>(drag.frames));
    target.touch(eng::TouchPhase::Moved, toSurface(drag.from + (drag.to - drag.from) * share, surface));
}
