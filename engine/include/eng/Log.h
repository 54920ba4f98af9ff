#pragma once
// The engine's log: plain text lines, no levels. Where they go is the host's choice.
#include <functional>
#include <string>

namespace eng {

// printf-style; one call is one line (a trailing newline is not needed).
void log(const char* format, ...) __attribute__((format(printf, 1, 2)));

using LogSink = std::function<void(const std::string& line)>;
// Replaces where lines go; an empty sink drops them. Default: standard error.
void setLogSink(LogSink sink);

}  // namespace eng
