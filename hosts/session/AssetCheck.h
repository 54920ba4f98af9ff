#pragma once
// The asset folder checked before the game starts, so that a missing picture
// or sound is a clear error instead of a black screen.
#include <string>
#include <vector>

// Every picture and sound the game uses, relative to the asset folder
// ("images/mm_BG.png"): the files shipped, listed when the program is built.
const std::vector<std::string>& gameAssetFiles();

// "" when the folder holds every one of `files`; otherwise what is wrong,
// naming the folder and the first file missing.
std::string missingAssets(const std::string& folder, const std::vector<std::string>& files);
