#pragma once
// A text file written a line at a time, each line flushed at once so that
// nothing is lost when the run ends early. Without a path it drops the lines.
#include <cstdio>
#include <string>

class LineFile {
public:
    LineFile() = default;
    ~LineFile();
    LineFile(const LineFile&) = delete;
    LineFile& operator=(const LineFile&) = delete;

    // Creates or empties the file; throws std::runtime_error naming it when it cannot.
    void open(const std::string& path);
    void write(const std::string& line);
    bool isOpen() const { return file_ != nullptr; }

private:
    std::FILE* file_ = nullptr;
};
