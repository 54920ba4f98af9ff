// Every picture and sound that the game's code names is shipped, and nothing else is.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <set>

#include "AssetCatalogue.h"
#include "SourceScan.h"

namespace fs = std::filesystem;
using namespace assets;

namespace {

std::set<std::string> filesIn(const std::string& folder, const std::string& extension) {
    std::set<std::string> out;
    for (const auto& entry : fs::directory_iterator(folder)) {
        if (entry.is_regular_file() && entry.path().extension() == extension)
            out.insert(entry.path().filename().string());
    }
    return out;
}

bool isShippedPicture(const std::string& name) { return fs::is_regular_file(imagePath(name)); }
bool isShippedSound(const std::string& wav) { return fs::is_regular_file(soundPath(playedSoundFile(wav))); }

const FrameFamily* familyOf(const std::string& prefix) {
    for (const auto& f : frameFamilies())
        if (f.prefix == prefix) return &f;
    return nullptr;
}

}  // namespace

TEST(SourceScan, FindsNamesInCodeOnly) {
    struct Case {
        const char* source;
        std::vector<std::string> names;
    };
    const Case cases[] = {
        {R"(addSprite("sc1_bg.png"); play("sound_Fail.wav");)", {"sc1_bg.png", "sound_Fail.wav"}},
        {"// \"old.png\" is gone\nx(\"new.png\");", {"new.png"}},
        {"/* \"a.png\"\n \"b.wav\" */ y(\"c.wav\");", {"c.wav"}},
        {R"(s = prefix + "1.png"; t = "%s%i.png"; u = "Close-Button.png"; v = "_bg.png";)", {"Close-Button.png"}},
        {R"(log("say \"hi.png\""); v = "Yes-1.png"; c = '"';)", {"Yes-1.png"}},
        {R"(w = "sound_Shower.wav.bak"; z = "picture.jpg";)", {}},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(assetNames(scanSource(c.source)), c.names) << c.source;
    }
}

TEST(SourceScan, ReadsAnimationCalls) {
    const auto calls = animationCalls(
        scanSource("a = Utils::createAnimateFromOne(4, 0.1f, \"mm_fan\");\n"
                   "b = Utils::createAnimateFromOne(kFlyPictures, kFlies[i].secondsPerPicture, \"Fly\");\n"
                   "c = Utils::createAnimateFromOne(2, 0.1f, picturePrefix);\n"
                   "// d = Utils::createAnimateFromOne(7, 0.1f, \"gone\");\n"));
    ASSERT_EQ(calls.size(), 3u);
    EXPECT_EQ(calls[0].count, 4);
    EXPECT_EQ(calls[0].prefix, "mm_fan");
    EXPECT_EQ(calls[1].count, -1);
    EXPECT_EQ(calls[1].prefix, "Fly");
    EXPECT_EQ(calls[2].count, 2);
    EXPECT_EQ(calls[2].prefix, "");
}

TEST(AssetNames, EveryNameInTheGameCodeIsShipped) {
    const auto sources = readSources(std::string(LOORUSH_SOURCE_DIR) + "/game");
    ASSERT_FALSE(sources.empty());
    size_t found = 0;
    for (const auto& [path, text] : sources) {
        for (const auto& name : assetNames(scanSource(text))) {
            ++found;
            if (name.ends_with(".png")) {
                EXPECT_TRUE(isShippedPicture(name)) << path << " names " << name;
            } else {
                EXPECT_TRUE(isShippedSound(name)) << path << " plays " << name << " as " << playedSoundFile(name);
            }
        }
    }
    EXPECT_GT(found, 0u) << "no picture or sound names found in the game's sources";
}

TEST(AssetNames, EveryAnimationInTheGameCodeHasItsFrames) {
    for (const auto& [path, text] : readSources(std::string(LOORUSH_SOURCE_DIR) + "/game")) {
        for (const auto& call : animationCalls(scanSource(text))) {
            if (call.prefix.empty()) continue;  // a prefix from a variable: the frame families cover it
            const FrameFamily* family = familyOf(call.prefix);
            ASSERT_NE(family, nullptr) << path << " animates unknown frames " << call.prefix;
            if (call.count >= 0) {
                EXPECT_LE(call.count, family->count) << path << " animates " << call.prefix;
            }
            const int count = call.count >= 0 ? call.count : family->count;
            for (int i = 1; i <= count; ++i) {
                EXPECT_TRUE(isShippedPicture(call.prefix + std::to_string(i) + ".png")) << path;
            }
        }
    }
}

TEST(AssetNames, EveryFrameOfEveryAnimationIsShipped) {
    for (const auto& family : frameFamilies()) {
        for (int i = 1; i <= family.count; ++i) {
            const std::string name = family.prefix + std::to_string(i) + ".png";
            EXPECT_TRUE(isShippedPicture(name)) << name;
        }
        // Numbering starts at 1: nothing loads frame 0 or one past the end.
        EXPECT_FALSE(isShippedPicture(family.prefix + "0.png")) << family.prefix;
        EXPECT_FALSE(isShippedPicture(family.prefix + std::to_string(family.count + 1) + ".png")) << family.prefix;
    }
}

TEST(AssetNames, ThePicturesAreExactlyTheGamesPictures) {
    const std::set<std::string> expected(pictureNames().begin(), pictureNames().end());
    ASSERT_EQ(expected.size(), pictureNames().size()) << "a picture is listed twice";
    const auto shipped = filesIn(std::string(LOORUSH_TEST_ASSET_DIR) + "/images", ".png");
    for (const auto& name : expected) EXPECT_TRUE(shipped.count(name)) << "missing " << name;
    for (const auto& name : shipped) EXPECT_TRUE(expected.count(name)) << "not used by the game: " << name;
}

TEST(AssetNames, TheSoundsAreExactlyTheGamesSounds) {
    std::set<std::string> expected;
    for (const auto& wav : soundNames()) expected.insert(playedSoundFile(wav));
    ASSERT_EQ(expected.size(), soundNames().size()) << "a sound is listed twice";
    const auto shipped = filesIn(std::string(LOORUSH_TEST_ASSET_DIR) + "/sounds", ".ogg");
    for (const auto& name : expected) EXPECT_TRUE(shipped.count(name)) << "missing " << name;
    for (const auto& name : shipped) EXPECT_TRUE(expected.count(name)) << "not used by the game: " << name;
}

TEST(AssetNames, EveryPictureHasItsSvgSource) {
    for (const auto& name : pictureNames()) {
        const std::string svg = std::string(LOORUSH_TEST_ASSET_DIR) + "/images/svg/" + name.substr(0, name.size() - 4) +
                                ".svg";
        EXPECT_TRUE(fs::is_regular_file(svg)) << svg;
    }
}
