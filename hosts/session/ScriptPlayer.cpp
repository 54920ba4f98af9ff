/*
 * Parses a script into commands and plays them on a ScriptTarget. parse and load feed lines to
 * ScriptLines, which turns a LineError into "FILE:LINE: ...", so a player exists only when the
 * whole script is valid. Each stepFrame first runs the instant commands that are due, then moves
 * the wait or drag at next_ on by one frame, counted in framesDone_. Touches go to the target
 * before its frame() call, so that frame can deliver them. The caller steps until done(), then
 * asks failure() whether the run was cut short.
 */
#include "ScriptPlayer.h"

#include <sys/stat.h>

#include <algorithm>
#include <cerrno>
#include <charconv>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <map>
#include <memory>
#include <sstream>
#include <utility>

#include "eng/Director.h"

namespace {

using Kind = ScriptCommand::Kind;

constexpr double kLongestTime = 3600;  // seconds: an hour is more than any script means
constexpr float kDesignWidth = 1024;
constexpr float kDesignHeight = 768;
constexpr double kFarthestPoint = 1e6;  // design units from the origin; keeps points exact floats
// What separates words: the blanks that the word splitting skips.
constexpr const char* kBlanks = " \t\n\v\f\r";

// count is the exact number of words after the name. For shot it is not compared, because
// parseLine handles that command before the count check.
struct Syntax {
    Kind kind;
    const char* arguments;  // as the error messages show them
    std::size_t count;
};

// The table is built on the first call and lives to the end of the program, so parseLine may keep
// a reference into it.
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

// Runs of blanks count as one separator, so no word is ever empty.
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

double number(const std::string& name, const std::string& word) {
    double value = 0;
    auto [end, ec] = std::from_chars(word.data(), word.data() + word.size(), value);
    // The whole word must be used up, so "5s" is refused; isfinite refuses "inf" and "nan", which
    // from_chars accepts. The decimal sign is a dot in any locale.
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
    // Floats hold whole numbers exactly up to 2^24 = 16777216, so whole coordinates within the
    // limit survive the cast; fractions may round.
    return static_cast<float>(value);
}

std::uint64_t frameCount(const std::string& name, const std::string& word) {
    double seconds = number(name, word);
    if (seconds < 0) throw LineError{"'" + name + "': the time must not be negative, got " + word};
    if (seconds > kLongestTime)
        throw LineError{"'" + name + "': the time " + word + " is longer than an hour (3600 s)"};
    // The limits above keep the product small: an hour at 60 steps a second is 216000 frames. A
    // wait of 0.5 gives 30 frames, while 0.008 gives round(0.48) = 0 and so becomes an instant
    // command.
    return static_cast<std::uint64_t>(std::llround(seconds * eng::kStepsPerSecond));
}

// text must hold at least one word, or words.front() would be undefined; ScriptLines::add skips
// blank lines before calling. Faults leave as a LineError, which add catches.
ScriptCommand parseLine(const std::string& text) {
    std::vector<std::string> words = splitWords(text);
    const std::string& name = words.front();
    auto found = syntaxes().find(name);
    if (found == syntaxes().end()) throw LineError{"unknown command '" + name + "'"};
    const Syntax& syntax = found->second;

    ScriptCommand command;
    command.kind = syntax.kind;
    // This comes before the count check because a name with spaces splits into several words.
    // "shot my file.png" followed by blanks yields "my file.png": the search starts after the
    // command's name, and the blanks at the end are cut.
    if (syntax.kind == Kind::Shot) {
        // The file is the rest of the line, so that its name may hold spaces.
        auto start = text.find_first_not_of(kBlanks, text.find(name) + name.size());
        if (start == std::string::npos) throw LineError{"'shot' needs FILE"};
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
        // Braces evaluate left to right, so when both coordinates are bad the message is about X.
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

// Parses a script line by line; the first bad line is the error "FILE:LINE: ...".
class ScriptLines {
public:
    explicit ScriptLines(std::string fileName) : fileName_(std::move(fileName)) {}

    bool add(const std::string& line, std::string& error) {
        // Counted before anything is skipped, so blank and comment lines keep the numbers in step
        // with the file.
        ++lineNumber_;
        // The cut comes before the command is known, so a '#' ends a shot's file name too.
        std::string content = line.substr(0, line.find('#'));
        if (content.find_first_not_of(kBlanks) == std::string::npos) return true;
        // Tested only when the line holds a command, so comments after the last permitted command
        // still pass.
        if (commands_.size() == ScriptPlayer::kMostCommands) {
            error = fileName_ + ":" + std::to_string(lineNumber_) + ": the script has more than " +
                    std::to_string(ScriptPlayer::kMostCommands) + " commands";
            return false;
        }
        try {
            ScriptCommand command = parseLine(content);
            command.line = lineNumber_;
            commands_.push_back(std::move(command));
            return true;
        } catch (const LineError& e) {
            error = fileName_ + ":" + std::to_string(lineNumber_) + ": " + e.message;
            return false;
        }
    }

    // Empties the parser, so it is callable only on an rvalue, once all lines are added.
    std::vector<ScriptCommand> commands() && { return std::move(commands_); }

private:
    std::string fileName_;
    int lineNumber_ = 0;
    std::vector<ScriptCommand> commands_;
};

// Each axis is scaled on its own: on a 2048 x 1536 surface (512, 384) becomes (1024, 768). y keeps
// its direction.
eng::Vec2 toSurface(eng::Vec2 design, eng::Size surface) {
    return {design.x / kDesignWidth * surface.width, design.y / kDesignHeight * surface.height};
}

}  // namespace

std::optional<ScriptPlayer> ScriptPlayer::parse(const std::string& text, const std::string& fileName,
                                                std::string& error) {
    ScriptLines lines(fileName);
    for (std::size_t start = 0; start < text.size();) {
        // Without a final '\n' find returns npos, which min turns into the text's end. A final
        // '\n' adds no extra line, and an empty text gives a player that is done at once.
        std::size_t end = std::min(text.find('\n', start), text.size());
        if (!lines.add(text.substr(start, end - start), error)) return std::nullopt;
        start = end + 1;
    }
    return ScriptPlayer(fileName, std::move(lines).commands());
}

std::optional<ScriptPlayer> ScriptPlayer::load(const std::string& path, std::string& error) {
    auto cannotRead = [&](const std::string& why) {
        error = path + ": cannot read the script (" + why + ")";
        return std::nullopt;
    };
    std::unique_ptr<std::FILE, decltype(&std::fclose)> file(std::fopen(path.c_str(), "rbe"), &std::fclose);
    if (!file) return cannotRead(std::strerror(errno));
    struct stat st {};
    // Opening a folder for reading can succeed, so it is caught here with a clear message. If
    // fstat fails, the reading goes on.
    if (::fstat(fileno(file.get()), &st) == 0 && S_ISDIR(st.st_mode)) return cannotRead("it is a folder");
    // Read as a stream (it may be a pipe, or endless), one line held at a time.
    ScriptLines lines(path);
    std::string line;
    std::uint64_t total = 0;
    char piece[65536];
    for (std::size_t n; (n = std::fread(piece, 1, sizeof piece, file.get())) > 0;) {
        total += n;
        // Checked before the piece is parsed, so an endless stream stops here; exactly 64 MiB
        // still passes.
        if (total > kLargestScript) {
            error = path + ": the script is larger than " + std::to_string(kLargestScript >> 20) + " MiB";
            return std::nullopt;
        }
        for (std::size_t i = 0; i < n; ++i) {
            // line outlives the piece, so a line split between two reads is joined before add sees
            // it. The exchange hands it over and leaves it empty for the next.
            if (piece[i] != '\n') {
                line.push_back(piece[i]);
            } else if (!lines.add(std::exchange(line, {}), error)) {
                return std::nullopt;
            }
        }
    }
    // fread returns 0 at the end and on an error alike; without this test a failed read would pass
    // for a shorter script.
    if (std::ferror(file.get())) return cannotRead(std::strerror(errno));
    // The last line may lack its '\n', in which case the loop has not added it.
    if (!line.empty() && !lines.add(line, error)) return std::nullopt;
    return ScriptPlayer(path, std::move(lines).commands());
}

bool ScriptPlayer::done() const { return stopped_ || next_ >= commands_.size(); }

void ScriptPlayer::stepFrame(ScriptTarget& target) {
    if (done()) return;
    const bool touchQueued = performDueCommands(target);
    // A quit or a failed shot ends the run without a frame, even if touches were sent just before
    // it.
    if (stopped_) return;
    if (next_ < commands_.size()) {
        // performDueCommands stops short of the end only at a wait or drag with frames left, so
        // this command is one of those.
        const ScriptCommand& timed = commands_[next_];
        // This must precede the increment, because queueDragEvents takes its frame number from
        // framesDone_ + 1.
        if (timed.kind == Kind::Drag) queueDragEvents(timed, target);
        // A wait of 3 frames counts 1, 2, 3 and then gives way to the next command. Commands after
        // it run at the next stepFrame, so a shot there comes after the wait's last frame.
        if (++framesDone_ == timed.frames) {
            ++next_;
            framesDone_ = 0;
        }
    } else if (!touchQueued) {
        return;  // the script ended with nothing left for a frame to deliver
    }
    target.frame();
}

bool ScriptPlayer::performDueCommands(ScriptTarget& target) {
    bool touchQueued = false;
    // Returning false is enough here: stepFrame looks at the result only when the script has no
    // command left.
    if (framesDone_ > 0) return touchQueued;  // a wait or drag is under way
    while (next_ < commands_.size() && !stopped_) {
        const ScriptCommand& command = commands_[next_];
        bool takesFrames = command.kind == Kind::Wait || command.kind == Kind::Drag;
        // A wait or drag of 0 frames does not stop the loop; perform handles it like an instant
        // command.
        if (takesFrames && command.frames > 0) break;
        touchQueued = touchQueued || command.kind == Kind::Down || command.kind == Kind::Move ||
                      command.kind == Kind::Up || command.kind == Kind::Drag;
        perform(command, target);
        ++next_;
    }
    return touchQueued;
}

void ScriptPlayer::perform(const ScriptCommand& command, ScriptTarget& target) {
    // Asked anew for each command, so a touch after a change of surface is scaled to the current
    // size.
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
            if (!target.captureScreenshot(command.file)) {
                // Setting stopped_ makes done() true, and failure_ tells this end apart from a
                // plain quit.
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
    const eng::Size surface = target.surfaceSize();
    const std::uint64_t k = framesDone_ + 1;
    if (k == 1) target.touch(eng::TouchPhase::Began, toSurface(drag.from, surface));
    // The last frame uses the end point itself, free of the rounding that the share could bring. A
    // drag of one frame sends Began, Moved and Ended together.
    if (k == drag.frames) {
        target.touch(eng::TouchPhase::Moved, toSurface(drag.to, surface));
        target.touch(eng::TouchPhase::Ended, toSurface(drag.to, surface));
        return;
    }
    // From x = 100 to 200 over 4 frames the moves go to 125, 150 and 175 here, and to 200 in the
    // branch above.
    const float share = static_cast<float>(static_cast<double>(k) / static_cast<double>(drag.frames));
    target.touch(eng::TouchPhase::Moved, toSurface(drag.from + (drag.to - drag.from) * share, surface));
}
