#include "eng/Log.h"

#include <cstdarg>
#include <cstdio>
#include <vector>

namespace eng {

namespace {
LogSink& sink() {
    static LogSink s = [](LogLevel, const std::string& line) { std::fprintf(stderr, "%s\n", line.c_str()); };
    return s;
}

void write(LogLevel level, const char* format, va_list args) {
    if (!sink()) return;
    va_list copy;
    va_copy(copy, args);
    int n = std::vsnprintf(nullptr, 0, format, copy);
    va_end(copy);
    std::string line;
    if (n > 0) {
        std::vector<char> buf(std::size_t(n) + 1);
        std::vsnprintf(buf.data(), buf.size(), format, args);
        line.assign(buf.data(), std::size_t(n));
    }
    sink()(level, line);
}
}  // namespace

void setLogSink(LogSink s) { sink() = std::move(s); }

void log(const char* format, ...) {
    va_list args;
    va_start(args, format);
    write(LogLevel::Info, format, args);
    va_end(args);
}

void logProblem(const char* format, ...) {
    va_list args;
    va_start(args, format);
    write(LogLevel::Problem, format, args);
    va_end(args);
}

}  // namespace eng
