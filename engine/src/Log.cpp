/*
 * Formats printf-style messages and passes each line to one replaceable sink, under a mutex that
 * also guards the path of the first unreadable asset. The sink runs with that lock held, so it
 * must not log or replace the sink itself: std::mutex is not recursive.
 */
#include "eng/Log.h"

#include <cstdarg>
#include <cstdio>
#include <mutex>
#include <vector>

namespace eng {

namespace {
// Lines may come from more than one thread (the sound device opens on its own).
std::mutex& sinkLock() {
    // Built at first use, so logging also works while other globals are still being constructed.
    static std::mutex lock;
    return lock;
}

std::string& firstUnreadable() {
    static std::string path;
    return path;
}

void toStandardError(LogLevel, const std::string& line) { std::fprintf(stderr, "%s\n", line.c_str()); }

LogSink& sink() {
    static LogSink s = toStandardError;
    return s;
}

void write(LogLevel level, const char* format, va_list args) {
    std::lock_guard lock(sinkLock());
    if (!sink()) return;
    va_list copy;
    // The measuring call uses up its argument list, so it gets a copy and args stays fresh for the
    // second call.
    va_copy(copy, args);
    int n = std::vsnprintf(nullptr, 0, format, copy);
    va_end(copy);
    std::string line;
    if (n > 0) {
        // One byte more for the ending zero that vsnprintf() writes; the line itself leaves it
        // out.
        std::vector<char> buf(std::size_t(n) + 1);
        std::vsnprintf(buf.data(), buf.size(), format, args);
        line.assign(buf.data(), std::size_t(n));
    }
    sink()(level, line);
}
}  // namespace

void setLogSink(LogSink s) {
    std::lock_guard lock(sinkLock());
    sink() = std::move(s);
}

void resetLogSink() { setLogSink(toStandardError); }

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

void logUnreadableAsset(const std::string& path, const std::string& why) {
    // Logged before the lock is taken, because write() takes the same one.
    logProblem("cannot read %s: %s", path.c_str(), why.c_str());
    std::lock_guard lock(sinkLock());
    if (firstUnreadable().empty()) firstUnreadable() = path;
}

std::string firstUnreadableAsset() {
    std::lock_guard lock(sinkLock());
    return firstUnreadable();
}

void forgetUnreadableAssets() {
    std::lock_guard lock(sinkLock());
    firstUnreadable().clear();
}

}  // namespace eng
