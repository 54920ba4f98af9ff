#pragma once
// Where the game's pictures and sounds are found, so that an installed or
// unpacked copy runs from any folder and never reads the source tree.
#include <string>

struct AssetPlaces {
    std::string programFolder;    // the folder of the running executable
    std::string besideProgram;    // the installed layout: programFolder + "/../share/games/loorush"
    std::string fromEnvironment;  // $LOORUSH_ASSETS ("" when unset)
    std::string buildTree;        // the build tree the program was built in
    std::string buildTreeAssets;  // the source tree's assets, for a program run from that build tree
};

// The first that applies: the installed folder beside the program when it
// exists, then $LOORUSH_ASSETS, then the source tree's assets when the
// program lies inside the build tree it was built in. "" when none applies.
std::string chooseAssetFolder(const AssetPlaces& places);

// The places for this process: its executable (/proc/self/exe), the
// environment and what the build recorded.
AssetPlaces assetPlaces();
