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

// A picture or sound the game ships that cannot be read: logged as a
// problem (what `why` says), and remembered so that the run ends as a failure.
void logUnreadableAsset(const std::string& path, const std::string& why);
// The first such file since the start or the last forgetUnreadableAssets(); empty when none.
std::string firstUnreadableAsset();
void forgetUnreadableAssets();

using LogSink = std::function<void(LogLevel level, const std::string& line)>;
// Replaces where lines go; an empty sink drops them. Default: every line to standard error.
void setLogSink(LogSink sink);
// Back to the default.
void resetLogSink();

}  // namespace eng
