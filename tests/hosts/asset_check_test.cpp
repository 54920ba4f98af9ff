// The asset folder is checked at start: a missing folder, picture or sound is
// an error naming the folder and the first missing file (a wrong
// LOORUSH_ASSETS once gave a black screen and exit 0).
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <filesystem>

#include "AssetCheck.h"
#include "Scenario.h"
#include "ScopedEnv.h"

namespace fs = std::filesystem;
using ::testing::HasSubstr;

namespace {

// The shipped assets, each linked into a fresh folder, but for `left` out.
void linkAssetsBut(const std::string& folder, const std::string& left) {
    for (const auto& file : gameAssetFiles()) {
        fs::create_directories(fs::path(folder + "/" + file).parent_path());
        if (file != left) fs::create_symlink(std::string(LOORUSH_TEST_ASSET_DIR) + "/" + file, folder + "/" + file);
    }
}

TEST(AssetCheckTest, MissingFolderPictureOrSoundIsAnErrorNamingIt) {
    ASSERT_FALSE(gameAssetFiles().empty());
    struct Case {
        std::string left;  // "" leaves out the folder itself, "." puts a file in its place
        std::string said;
    };
    for (const Case& c :
         {Case{"", "does not exist"}, Case{".", "is not a folder"}, Case{"images/mm_BG.png", "lacks images/mm_BG.png"},
          Case{"sounds/sound_ButtonClick.ogg", "lacks sounds/sound_ButtonClick.ogg"}}) {
        SCOPED_TRACE(c.said);
        TempDir dir;
        const std::string assets = dir.file("assets");
        if (c.left == ".") writeTextFile(assets, "not pictures\n");
        if (c.left.size() > 1) linkAssetsBut(assets, c.left);
        ScopedEnv env("LOORUSH_ASSETS", assets);
        writeTextFile(dir.file("play.txt"), "wait 0.2\n");
        ProgramResult r = runLoorush({"--headless", "--script", dir.file("play.txt"), "--data-dir", dir.file("data")});
        EXPECT_EQ(r.exitCode, 1);
        EXPECT_THAT(r.stderrText, HasSubstr("the folder of pictures and sounds " + assets + " " + c.said));
    }
}

TEST(AssetCheckTest, EveryShippedFileIsThereAndHelpNamesTheVariable) {
    EXPECT_EQ(missingAssets(LOORUSH_TEST_ASSET_DIR, gameAssetFiles()), "");
    EXPECT_THAT(runLoorush({"--help"}).stdoutText, HasSubstr("LOORUSH_ASSETS=DIR"));
}

}  // namespace
