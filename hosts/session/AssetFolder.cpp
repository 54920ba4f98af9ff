/*
 * Gathers the candidate asset folders of this process, then picks one by a fixed order. The
 * gathering touches the process and environment, while the choice depends only on the struct it is
 * given and the file system.
 */
#include "AssetFolder.h"

#include <cstdlib>
#include <filesystem>
#include <system_error>

namespace fs = std::filesystem;

namespace {

bool isFolder(const std::string& path) {
    std::error_code ec;
    // The error_code overload makes an unreadable path count as no folder instead of throwing.
    return !path.empty() && fs::is_directory(path, ec);
}

// True when `path` is `folder` or inside it, both resolved to real paths.
bool isInside(const std::string& path, const std::string& folder) {
    std::error_code ec;
    fs::path real = fs::weakly_canonical(path, ec);
    if (ec) return false;
    fs::path top = fs::weakly_canonical(folder, ec);
    if (ec) return false;
    // Compared by path component, not by character: /a/build2 is not inside /a/build, while
    // /a/build/bin is.
    auto [topEnd, realPos] = std::mismatch(top.begin(), top.end(), real.begin(), real.end());
    return topEnd == top.end();
}

}  // namespace

std::string chooseAssetFolder(const AssetPlaces& places) {
    if (isFolder(places.besideProgram)) return places.besideProgram;
    // Returned without a check, so a mistyped folder is not silently replaced by the build tree's.
    if (!places.fromEnvironment.empty()) return places.fromEnvironment;
    if (!places.buildTree.empty() && isInside(places.programFolder, places.buildTree)) return places.buildTreeAssets;
    return "";
}

AssetPlaces assetPlaces() {
    AssetPlaces places;
    std::error_code ec;
    fs::path program = fs::read_symlink("/proc/self/exe", ec);
    if (!ec) {
        places.programFolder = program.parent_path().string();
        places.besideProgram = (program.parent_path() / LOORUSH_INSTALLED_ASSETS).lexically_normal().string();
    }
    if (const char* env = std::getenv("LOORUSH_ASSETS")) places.fromEnvironment = env;
    places.buildTree = LOORUSH_BUILD_TREE;
    places.buildTreeAssets = LOORUSH_BUILD_TREE_ASSETS;
    return places;
}
