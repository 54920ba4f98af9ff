#pragma once
// Reads the game's sources for the file names they use.
#include <string>
#include <vector>

namespace assets {

struct ScannedSource {
    std::string code;                   // the text without its comments (string literals kept)
    std::vector<std::string> literals;  // every string literal's contents, in order
};

ScannedSource scanSource(const std::string& text);

// Picture and sound file names among the literals: "name.png" and "name.wav".
std::vector<std::string> assetNames(const ScannedSource& source);

// Literals that end like a picture or a sound but are no whole name ("1.png",
// "_bg.png", "sc3_insect%d.png"): the tail of a name built at run time.
std::vector<std::string> partialAssetNames(const ScannedSource& source);

// The names passed as literals to playBackgroundMusic: the tunes.
std::vector<std::string> musicNames(const ScannedSource& source);

// Every file below a folder whose name ends in one of `endings`, as (path, contents), by path.
std::vector<std::pair<std::string, std::string>> readSources(const std::string& folder,
                                                             const std::vector<std::string>& endings);

}  // namespace assets
