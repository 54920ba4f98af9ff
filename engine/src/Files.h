#pragma once
// Small file-system helpers shared by the engine's services.
#include <string>

namespace eng::files {

// folder + "/" + name; just the name when the folder is empty.
std::string joinPath(const std::string& folder, const std::string& name);
// The folder part of a path ("." when there is none).
std::string folderOf(const std::string& path);
// True for an existing regular file (following links).
bool isRegularFile(const std::string& path);
// True when something (a file, a folder, a dangling link) is at the path.
bool exists(const std::string& path);

// Creates the folder and any missing parents (mode 0700). On failure returns
// false and describes why in `error`.
bool createFolders(const std::string& folder, std::string& error);

// Replaces the file with `contents` so that the path always holds either the
// old or the new file, whole: write a temporary file beside it (mode 0600),
// fsync, rename over the path, fsync the folder. On failure the old file is
// untouched, no temporary is left, and `error` says why.
bool replaceFile(const std::string& path, const std::string& contents, std::string& error);
// Replaces `to` with a copy of the file `from`, as replaceFile does.
bool copyFile(const std::string& from, const std::string& to, std::string& error);

}  // namespace eng::files
