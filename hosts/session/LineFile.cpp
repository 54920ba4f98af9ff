/*
 * Writes flushed lines to one owned file and stops at the first failure, which it remembers.
 */
#include "LineFile.h"

#include <cerrno>
#include <cstring>
#include <iostream>
#include <stdexcept>

void LineFile::open(const std::string& path) {
    std::FILE* file = std::fopen(path.c_str(), "we");
    if (!file) throw std::runtime_error("cannot write " + path + ": " + std::strerror(errno));
    // The old file is closed only once the new one is open, so a failed open leaves the current
    // file in use.
    if (file_) std::fclose(file_);
    file_ = file;
    path_ = path;
    failure_.clear();
}

LineFile::~LineFile() {
    if (file_) std::fclose(file_);
}

void LineFile::write(const std::string& line) {
    if (!file_ || !failure_.empty()) return;
    // Reset so that a failure that sets no errno reads "write failed" rather than an older error's
    // text.
    errno = 0;
    const bool written = std::fwrite(line.data(), 1, line.size(), file_) == line.size() &&
                         std::fputc('\n', file_) != EOF && std::fflush(file_) == 0;
    if (written) return;
    failure_ = "cannot write " + path_ + ": " + (errno ? std::strerror(errno) : "write failed");
    // Straight to standard error, never through the engine's log: this may be the log's own file.
    std::cerr << failure_ << "; the run will end with an error\n";
}
