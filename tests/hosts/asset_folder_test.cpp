// Choosing the folder of pictures and sounds: beside an installed program,
// then $LOORUSH_ASSETS, then the source tree for a program inside its build tree.
#include <gtest/gtest.h>

#include <filesystem>

#include "AssetFolder.h"
#include "CaseName.h"
#include "Scenario.h"

namespace {

namespace fs = std::filesystem;

// The expected place is a word and not a path, since the real paths hang on a temporary root that
// is known only while the test runs.
struct FolderCase {
    const char* name;
    bool installedFolderExists;
    const char* environment;
    bool programInBuildTree;
    const char* expected;  // "installed", "environment", "build" or ""
};

class AssetFolderTest : public ::testing::TestWithParam<FolderCase> {};

TEST_P(AssetFolderTest, FirstPlaceThatApplies) {
    const FolderCase& c = GetParam();
    TempDir root;
    // Both program folders are made in every case, because the path beside the program leads
    // through them with "..". The source/assets folder is never made, so the build tree's answer
    // does not depend on its existence.
    fs::create_directories(root.file("build/hosts"));
    fs::create_directories(root.file("usr/games"));
    if (c.installedFolderExists) fs::create_directories(root.file("usr/share/games/loorush"));

    AssetPlaces places;
    places.programFolder = c.programInBuildTree ? root.file("build/hosts") : root.file("usr/games");
    // From usr/games this leads to usr/share/games/loorush, the folder made above when the case
    // asks for it.
    places.besideProgram = places.programFolder + "/../share/games/loorush";
    places.fromEnvironment = c.environment;
    places.buildTree = root.file("build");
    places.buildTreeAssets = root.file("source/assets");

    // The result is compared as text, so the installed folder is expected with its ".." still in
    // it.
    const std::string expected = std::string(c.expected) == "installed"     ? places.besideProgram
                                 : std::string(c.expected) == "environment" ? std::string(c.environment)
                                 : std::string(c.expected) == "build"       ? places.buildTreeAssets
                                                                            : std::string();
    EXPECT_EQ(chooseAssetFolder(places), expected);
}

INSTANTIATE_TEST_SUITE_P(
    Places, AssetFolderTest,
    ::testing::Values(FolderCase{"InstalledWinsOverEverything", true, "/elsewhere", false, "installed"},
                      FolderCase{"EnvironmentWithoutInstalledFolder", false, "/elsewhere", false, "environment"},
                      FolderCase{"EnvironmentWinsOverTheBuildTree", false, "/elsewhere", true, "environment"},
                      FolderCase{"BuildTreeForAProgramInsideIt", false, "", true, "build"},
                      FolderCase{"NothingForAProgramOutsideTheBuildTree", false, "", false, ""}),
    CaseName());

TEST(AssetFolderPlacesTest, AProgramBesideTheBuildTreeIsNotInsideIt) {
    TempDir root;
    fs::create_directories(root.file("build"));
    fs::create_directories(root.file("build-copy"));
    AssetPlaces places;
    // "build-copy" starts with the letters of "build", so comparing the paths as plain text
    // prefixes would wrongly put the program inside.
    places.programFolder = root.file("build-copy");
    places.buildTree = root.file("build");
    places.buildTreeAssets = root.file("source/assets");
    EXPECT_EQ(chooseAssetFolder(places), "");
}

TEST(AssetFolderPlacesTest, ThisTestProgramRunsInsideTheBuildTree) {
    // These are the real places of the running program. A different folder in LOORUSH_ASSETS, or
    // one installed beside the program, would come first and make the last check fail.
    AssetPlaces places = assetPlaces();
    EXPECT_EQ(places.buildTree, LOORUSH_BUILD_TREE);
    EXPECT_EQ(fs::path(places.besideProgram),
              (fs::path(places.programFolder) / "../share/games/loorush").lexically_normal());
    EXPECT_EQ(chooseAssetFolder(places), LOORUSH_BUILD_TREE_ASSETS);
}

}  // namespace
