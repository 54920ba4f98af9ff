/*
 * Picks the saved game's folder, or explains why there is none.
 */
#include "DataFolderChoice.h"

#include <cstdlib>

DataFolderChoice chooseDataFolder(const Options& options) {
    if (!options.dataDir.empty()) return {options.dataDir, ""};
    const char* home = std::getenv("HOME");
    std::string folder = defaultDataDir(std::getenv("XDG_DATA_HOME"), home);
    // An empty default is an expected outcome, not an exception: the caller gets an empty folder
    // and a reason to show.
    if (!folder.empty()) return {folder, ""};
    const std::string advice = "; playing without saving (--data-dir DIR chooses a folder)";
    // Tests null before reading the first character; an empty HOME counts as unset.
    if (!home || !*home) return {"", "HOME is not set, so there is no folder for the saved game" + advice};
    return {"", std::string("HOME is a relative path ('") + home + "'), not a folder for the saved game" + advice};
}
