#pragma once
// A text file written a line at a time, each line flushed at once so that
// nothing is lost when the run ends early. Without a path it drops the lines.
// A write that fails is reported once on standard error and kept as
// failure(), so that the run can end with an error.
#include <cstdio>
#include <string>

class LineFile {
public:
    LineFile() = default;
    ~LineFile();
    LineFile(const LineFile&) = delete;
    LineFile& operator=(const LineFile&) = delete;

    // Creates or empties the file (closed on exec); throws std::runtime_error naming it when it cannot.
    void open(const std::string& path);
    void write(const std::string& line);
    bool isOpen() const { return file_ != nullptr; }
    // "cannot write FILE: why" after the first failed write, "" until then.
    const std::string& failure() const { return failure_; }

private:
    std::FILE* file_ = nullptr;
    std::string path_;
    std::string failure_;
};
