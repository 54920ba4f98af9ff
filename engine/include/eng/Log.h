#pragma once
// The engine's log: plain text lines of two kinds. Where they go is the host's choice.
#include <functional>
#include <string>

namespace eng {

enum class LogLevel {
    Info,     // what the game and the engine are doing: stages, results, devices
    Problem,  // something went wrong that the player may notice: a damaged save, a missing picture
};

// printf-style; one call is one line (a trailing newline is not needed).
void log(const char* format, ...) __attribute__((format(printf, 1, 2)));
void logProblem(const char* format, ...) __attribute__((format(printf, 1, 2)));

using LogSink = std::function<void(LogLevel level, const std::string& line)>;
// Replaces where lines go; an empty sink drops them. Default: every line to standard error.
void setLogSink(LogSink sink);
// Back to the default.
void resetLogSink();

}  // namespace eng
