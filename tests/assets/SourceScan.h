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

// Picture and sound file names among the literals: "name.png" and "name.wav". A literal
// that does not start with a letter ("1.png", "_bg.png") is the tail of a name built at
// run time, not a name.
std::vector<std::string> assetNames(const ScannedSource& source);

// A Utils::createAnimateFromOne(count, delay, "prefix") call; count is -1 and prefix empty
// where the code passes a variable instead of a literal.
struct AnimationCall {
    int count = -1;
    std::string prefix;
};
std::vector<AnimationCall> animationCalls(const ScannedSource& source);

// Every .cpp and .h file below a folder, as (path, contents).
std::vector<std::pair<std::string, std::string>> readSources(const std::string& folder);

}  // namespace assets
