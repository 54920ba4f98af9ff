/*
 * Lists the asset folder as it is on disk at the time of the call, and turns file names into paths
 * below it. The listing functions share filesIn, which gives bare names that the path functions
 * take back. isMusic works from the game's sources instead: it reads them on its first call and
 * keeps the tunes until the program ends.
 */
#include "ShippedAssets.h"

#include <algorithm>
#include <filesystem>
#include <set>

#include "SourceScan.h"

namespace assets {

namespace {

std::vector<std::string> filesIn(const std::string& folder, const std::string& extension) {
    std::vector<std::string> out;
    for (const auto& entry : std::filesystem::directory_iterator(folder)) {
        if (entry.is_regular_file() && entry.path().extension() == extension)
            out.push_back(entry.path().filename().string());
    }
    // A directory is walked in no set order; sorted lists can be compared with ==, as the
    // double-size test does.
    std::sort(out.begin(), out.end());
    return out;
}

}  // namespace

std::vector<std::string> shippedPictures() { return filesIn(std::string(LOORUSH_TEST_ASSET_DIR) + "/images", ".png"); }

std::vector<std::string> shippedDoubleSizePictures() {
    return filesIn(std::string(LOORUSH_TEST_ASSET_DIR) + "/images/2x", ".png");
}

std::vector<std::string> shippedSounds() { return filesIn(std::string(LOORUSH_TEST_ASSET_DIR) + "/sounds", ".ogg"); }

// Cuts three letters and keeps the dot: "a.wav" gives "a." and then "ogg". The name must have a
// three-letter ending.
std::string playedSoundFile(const std::string& wavName) { return wavName.substr(0, wavName.size() - 3) + "ogg"; }

bool isMusic(const std::string& soundFile) {
    // Holds .ogg names, so a name still ending in .wav is not found here.
    static const std::set<std::string> music = [] {
        std::set<std::string> files;
        for (const auto& [path, text] : readSources(std::string(LOORUSH_SOURCE_DIR) + "/game", {".cpp", ".h"}))
            for (const auto& name : musicNames(scanSource(text))) files.insert(playedSoundFile(name));
        return files;
    }();
    return music.count(soundFile) > 0;
}

std::string imagePath(const std::string& name) { return std::string(LOORUSH_TEST_ASSET_DIR) + "/images/" + name; }

std::string doubleSizeImagePath(const std::string& name) {
    return std::string(LOORUSH_TEST_ASSET_DIR) + "/images/2x/" + name;
}

std::string soundPath(const std::string& name) { return std::string(LOORUSH_TEST_ASSET_DIR) + "/sounds/" + name; }

}  // namespace assets
