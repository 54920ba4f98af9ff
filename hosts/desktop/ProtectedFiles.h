#pragma once
// Files that no output of a run may be: the saved game's and the script.
#include <string>
#include <vector>

// Whether the two paths name one file: the same file when both exist, else
// the same absolute path once "." and ".." and links are resolved.
bool sameFile(const std::string& a, const std::string& b);

// Whether the path is something other than a regular file or a folder (a
// device such as /dev/null, a fifo), which any number of writers may share.
bool isDeviceOrPipe(const std::string& path);

struct NamedPath {
    std::string what;  // as the user wrote it ("--host-log", "line 3's shot")
    std::string path;
};

// The first output that is one of the protected files, as a message
// ("--host-log DIR/store.json is the saved game's store; ..."); "" when none.
std::string protectedFileClash(const std::vector<NamedPath>& outputs, const std::vector<NamedPath>& protectedFiles);
