#pragma once
// Which folder holds the saved game: --data-dir, else the user's default.
#include <string>

#include "Options.h"

struct DataFolderChoice {
    std::string folder;   // empty when there is none to use
    std::string problem;  // why there is none: the game plays without saving
};

// From --data-dir, else $XDG_DATA_HOME and $HOME of this process.
DataFolderChoice chooseDataFolder(const Options& options);
