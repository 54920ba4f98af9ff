// The asset folder holds exactly what the game names: every picture and sound
// that the game's code names is shipped, every shipped file is named by the
// game's code (or, for the browser page's own pictures, by the page), and the
// code writes each name whole, so that reading it finds them all.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <set>

#include "ShippedAssets.h"
#include "SourceScan.h"

namespace fs = std::filesystem;
using namespace assets;

namespace {

std::vector<std::pair<std::string, std::string>> gameSources() {
    return readSources(std::string(LOORUSH_SOURCE_DIR) + "/game", {".cpp", ".h"});
}

// The browser page's files: its own pictures (icons, the goodbye screen) are named there.
std::vector<std::pair<std::string, std::string>> pageFiles() {
    return readSources(std::string(LOORUSH_SOURCE_DIR) + "/hosts/web/site", {".html", ".webmanifest", ".js", ".css"});
}

// Every name the game's code writes, as the shipped file it stands for.
std::set<std::string> filesTheGameNames() {
    std::set<std::string> files;
    for (const auto& [path, text] : gameSources()) {
        for (const auto& name : assetNames(scanSource(text)))
            files.insert(name.ends_with(".wav") ? playedSoundFile(name) : name);
    }
    return files;
}

bool namedByThePage(const std::string& file) {
    for (const auto& [path, text] : pageFiles())
        if (text.find(file) != std::string::npos) return true;
    return false;
}

}  // namespace

TEST(SourceScan, FindsWholeNamesInCodeOnly) {
    struct Case {
        const char* source;
        std::vector<std::string> names;
        std::vector<std::string> partial;
    };
    const Case cases[] = {
        {R"(addSprite("sc1_bg.png"); play("sound_Fail.wav");)", {"sc1_bg.png", "sound_Fail.wav"}, {}},
        {"// \"old.png\" is gone\nx(\"new.png\");", {"new.png"}, {}},
        {"/* \"a.png\"\n \"b.wav\" */ y(\"c.wav\");", {"c.wav"}, {}},
        {R"(s = prefix + "1.png"; t = "%s%i.png"; u = "Close-Button.png"; v = "_bg.png";)",
         {"Close-Button.png"},
         {"1.png", "%s%i.png", "_bg.png"}},
        {R"(a = "sc" + n + "_bg.png"; b = stem + "-1.png"; c = "sc3_insect%d.png"; d = ".wav";)",
         {},
         {"_bg.png", "-1.png", "sc3_insect%d.png", ".wav"}},
        {R"(log("say \"hi.png\""); v = "Yes-1.png"; c = '"';)", {"Yes-1.png"}, {}},
        {R"(w = "sound_Shower.wav.bak"; z = "picture.jpg";)", {}, {}},
    };
    for (const auto& c : cases) {
        const ScannedSource scanned = scanSource(c.source);
        EXPECT_EQ(assetNames(scanned), c.names) << c.source;
        EXPECT_EQ(partialAssetNames(scanned), c.partial) << c.source;
    }
}

TEST(SourceScan, FindsTheTunesPassedToTheMusicPlayer) {
    const auto names = musicNames(
        scanSource("GameConf::playBackgroundMusic(\"sound_MainMenu.wav\");\n"
                   "GameConf::playEffectt(\"sound_Fail.wav\");\n"
                   "// GameConf::playBackgroundMusic(\"gone.wav\");\n"
                   "GameConf::playBackgroundMusic( \"sound_GamePlay.wav\" );\n"));
    EXPECT_THAT(names, ::testing::ElementsAre("sound_MainMenu.wav", "sound_GamePlay.wav"));
}

TEST(AssetNames, TheGameCodeWritesEveryNameWhole) {
    const auto sources = gameSources();
    ASSERT_FALSE(sources.empty());
    for (const auto& [path, text] : sources) {
        EXPECT_THAT(partialAssetNames(scanSource(text)), ::testing::IsEmpty())
            << path << " builds a picture or sound name at run time: write it whole, so the asset tests can read it";
    }
}

TEST(AssetNames, EveryNameInTheGameCodeIsShipped) {
    const auto named = filesTheGameNames();
    ASSERT_GT(named.size(), 100u) << "the scan found too few names in the game's sources";
    for (const auto& file : named) {
        const std::string path = file.ends_with(".ogg") ? soundPath(file) : imagePath(file);
        EXPECT_TRUE(fs::is_regular_file(path)) << "the game names " << file << ", which is not in the asset folder";
    }
}

TEST(AssetNames, EveryShippedFileIsNamedByTheGameOrThePage) {
    const auto named = filesTheGameNames();
    for (const auto& files : {shippedPictures(), shippedSounds()}) {
        ASSERT_FALSE(files.empty());
        for (const auto& file : files) {
            EXPECT_TRUE(named.count(file) || namedByThePage(file)) << "nothing names the shipped " << file;
        }
    }
}

TEST(AssetNames, TheTunesAreShippedSounds) {
    // The sound tests hold tunes and effects to different lengths and levels.
    int tunes = 0;
    for (const auto& file : shippedSounds()) tunes += isMusic(file);
    EXPECT_GE(tunes, 1) << "no shipped sound is passed to playBackgroundMusic";
    EXPECT_LT(tunes, int(shippedSounds().size())) << "every shipped sound counts as a tune";
}

TEST(AssetNames, EveryPictureHasItsSvgSource) {
    for (const auto& name : shippedPictures()) {
        const std::string svg = std::string(LOORUSH_TEST_ASSET_DIR) + "/images/svg/" + name.substr(0, name.size() - 4) +
                                ".svg";
        EXPECT_TRUE(fs::is_regular_file(svg)) << svg;
    }
}
