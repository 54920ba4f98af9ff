/*
 * Owns one C stream, replaced by open(), flushed after each line and closed at destruction.
 */
#include "LineFile.h"

#include <cerrno>
#include <cstring>
#include <stdexcept>

void LineFile::open(const std::string& path) {
    std::FILE* file = std::fopen(path.c_str(), "w");
    if (!file) throw std::runtime_error("cannot write " + path + ": " + std::strerror(errno));
    // The old file is closed once the new one is open, so after a failed open() lines still go to
    // the old one.
    if (file_) std::fclose(file_);
    file_ = file;
}

LineFile::~LineFile() {
    if (file_) std::fclose(file_);
}

void LineFile::write(const std::string& line) {
    if (!file_) return;
    std::fwrite(line.data(), 1, line.size(), file_);
    std::fputc('\n', file_);
    std::fflush(file_);
}
