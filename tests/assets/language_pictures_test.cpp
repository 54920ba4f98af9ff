// Each language's own copies of the pictures with words (images/LANG/, and
// twice the size in images/2x/LANG/): drawn at the English picture's size from
// their own SVG source, and there, with other pixels, wherever the language's
// word is not the English one.
#include <gtest/gtest.h>

#include <SDL.h>
#include <SDL_image.h>

#include <cstring>
#include <filesystem>
#include <memory>
#include <optional>

#include "ShippedAssets.h"
#include "words/Words.h"

namespace fs = std::filesystem;

namespace {

const std::string kImages = std::string(LOORUSH_TEST_ASSET_DIR) + "/images";

using Surface = std::unique_ptr<SDL_Surface, decltype(&SDL_FreeSurface)>;

// Gives null when the file is missing or can't be decoded, so callers must test the result before
// using it. The conversion brings whatever format the PNG has to four bytes a pixel, which
// samePixels counts on. The caller owns the surface returned; the loaded one is freed on the way
// out.
Surface rgbaOf(const std::string& path) {
    Surface loaded(IMG_Load(path.c_str()), SDL_FreeSurface);
    if (!loaded) return Surface(nullptr, SDL_FreeSurface);
    return Surface(SDL_ConvertSurfaceFormat(loaded.get(), SDL_PIXELFORMAT_RGBA32, 0), SDL_FreeSurface);
}

// Both surfaces must come from rgbaOf. Rows are compared one at a time because the pitch may be
// larger than the width times 4, and the padding bytes after the last pixel mean nothing: at 190
// pixels wide, 760 bytes of each row count.
bool samePixels(const SDL_Surface& a, const SDL_Surface& b) {
    if (a.w != b.w || a.h != b.h) return false;
    for (int y = 0; y < a.h; ++y) {
        const auto* rowA = static_cast<const unsigned char*>(a.pixels) + y * a.pitch;
        const auto* rowB = static_cast<const unsigned char*>(b.pixels) + y * b.pitch;
        if (std::memcmp(rowA, rowB, std::size_t(a.w) * 4) != 0) return false;
    }
    return true;
}

class LanguagePictures : public ::testing::Test {
protected:
    // The language set by words::setLanguage outlasts a test. TearDown runs even when an ASSERT
    // has left the test early, so the next one starts in English again.
    void TearDown() override { words::setLanguage("en"); }
};

// Goes from the files to the languages, so it finds a stray folder or a picture without an English
// counterpart. Which pictures a language must have is the next test's matter.
TEST_F(LanguagePictures, EachIsAnEnglishPictureOfTheSameSizeInAShippedLanguagesFolder) {
    int folders = 0;
    for (const auto& folder : fs::directory_iterator(kImages)) {
        // These two lie beside the language folders but hold the SVG sources and the double-size
        // set; both are looked into below, by path.
        if (!folder.is_directory() || folder.path().filename() == "svg" || folder.path().filename() == "2x") continue;
        const std::string code = folder.path().filename().string();
        EXPECT_TRUE(words::isLanguage(code) && code != "en") << "images/" << code << " is no shipped language";
        ++folders;
        for (const auto& file : fs::directory_iterator(folder.path())) {
            const std::string name = file.path().filename().string();
            Surface own = rgbaOf(file.path().string());
            Surface english = rgbaOf(kImages + "/" + name);
            // ASSERT and not EXPECT, since the lines below dereference these surfaces. A failure
            // ends the whole test, so later files go unchecked until it is mended.
            ASSERT_TRUE(own) << code << "/" << name << ": " << IMG_GetError();
            ASSERT_TRUE(english) << code << "/" << name << " has no English picture";
            EXPECT_EQ(own->w, english->w) << code << "/" << name;
            EXPECT_EQ(own->h, english->h) << code << "/" << name;
            // Cuts the four characters of ".png": Yes-1.png needs Yes-1.svg in the language's
            // folder under svg.
            EXPECT_TRUE(fs::is_regular_file(kImages + "/svg/" + code + "/" + name.substr(0, name.size() - 4) + ".svg"))
                << code << "/" << name << " has no SVG source";
            Surface twice = rgbaOf(kImages + "/2x/" + code + "/" + name);
            ASSERT_TRUE(twice) << "2x/" << code << "/" << name << ": " << IMG_GetError();
            // Exactly double, with no tolerance: a picture of 190 by 80 needs a twin of 380 by
            // 160.
            EXPECT_EQ(twice->w, 2 * own->w) << "2x/" << code << "/" << name;
            EXPECT_EQ(twice->h, 2 * own->h) << "2x/" << code << "/" << name;
        }
    }
    // English has no folder, as its pictures lie in images/ itself; hence the 1 taken off. This
    // catches a language whose folder is missing, which the loop can't see.
    EXPECT_EQ(folders, int(words::languages().size()) - 1);
}

TEST_F(LanguagePictures, ThePicturesWithWordsDifferFromEnglishWhereTheirWordsDo) {
    // A picture and the word it shows; the pressed copies go with them.
    const std::pair<const char*, const char*> kWorded[] = {
        {"btnPlay1.png", "Play"},
        {"btnPlay2.png", "Play"},
        {"btnFeedBack1.png", "Feedback"},
        {"btnMoreGames1.png", "More Games"},
        {"btnExit1.png", "Exit"},
        {"Yes-1.png", "Yes"},
        {"No-2.png", "No"},
        {"Feedback-1.png", "Feedback"},
        {"Rate-Now-1.png", "Rate now"},
        {"Rate-Later-1.png", "Later"},
        {"gate_back-1.png", "Back"},
        {"gate_panel.png", "For grown-ups"},
        {"btnNextScene1.png", "Next"},
        {"btnReplay1.png", "Again"},
        {"btnHome1.png", "Home"},
        {"result_ok.png", "Well done!"},
        {"result_failed.png", "Try again!"},
        {"result_gameOver.png", "Game Over"},
        {"result_highScoreTxt.png", "Best:"},
        {"RATE-US.png", "Rate us!"},
        {"sc1_washText.png", "Wash your hands!"},
        {"sc4_openEmptyDoorText.png", "Open the FREE door!"},
        {"sc8_sortText.png", "Boys right, girls left!"},
    };
    for (const words::Language& language : words::languages()) {
        if (language.code == "en") continue;
        // Must come before the calls to tr below, which take no language and answer in the current
        // one.
        words::setLanguage(language.code);
        const std::string folder = kImages + "/" + std::string(language.code) + "/";
        for (const auto& [name, word] : kWorded) {
            // Compares the texts; != on the two pointers would compare addresses.
            const bool ownWord = std::strcmp(words::tr(word), word) != 0;
            SCOPED_TRACE(std::string(language.code) + "/" + name + " (" + words::tr(word) + ")");
            // Holds both ways: a translated word needs its own picture, and a word spelt as in
            // English must have none, so the folder carries no needless copy.
            EXPECT_EQ(fs::is_regular_file(folder + name), ownWord);
            if (!ownWord) continue;
            Surface own = rgbaOf(folder + name);
            Surface english = rgbaOf(kImages + "/" + name);
            ASSERT_TRUE(own && english);
            // An English picture merely copied into the folder passes the checks of existence and
            // size, and fails here. A different size also counts as different, so this line says
            // nothing about sizes.
            EXPECT_FALSE(samePixels(*own, *english));
        }
    }
}

}  // namespace
