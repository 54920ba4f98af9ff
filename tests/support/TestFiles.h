#pragma once
// Files for tests: temporary folders, whole text files, and the members of a
// store file.
#include <map>
#include <string>
#include <vector>

// A temporary folder removed with everything in it when the object goes; it
// is made in `base`, or with an empty base in $TMPDIR (else /tmp).
class TempDir {
public:
    explicit TempDir(const std::string& base = "");
    ~TempDir();
    TempDir(const TempDir&) = delete;
    TempDir& operator=(const TempDir&) = delete;
    const std::string& path() const { return path_; }
    std::string file(const std::string& name) const { return path_ + "/" + name; }

private:
    std::string path_;
};

// The members of a store file's JSON object, each value as its JSON text
// ("true", "false", "5"); empty when the text is not a JSON object.
std::map<std::string, std::string> storeMembers(const std::string& storeText);

// Whole-file helpers ("" / no lines when the file is missing).
std::string readTextFile(const std::string& path);
std::vector<std::string> readLines(const std::string& path);
void writeTextFile(const std::string& path, const std::string& text);
