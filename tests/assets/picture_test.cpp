// The pictures: real PNGs with transparency, at the sizes the game's layout depends on.
#include <gtest/gtest.h>

#include <SDL.h>
#include <SDL_image.h>

#include <array>
#include <cstdint>
#include <cstdlib>
#include <fstream>
#include <set>

#include "ShippedAssets.h"

using namespace assets;

namespace {

struct PngHeader {
    bool valid = false;
    uint32_t width = 0;
    uint32_t height = 0;
    int colourType = -1;
};

// The signature, then the IHDR chunk: width and height big-endian at bytes 16..23, colour type at 25.
PngHeader readPngHeader(const std::string& path) {
    std::array<unsigned char, 26> b{};
    std::ifstream in(path, std::ios::binary);
    if (!in.read(reinterpret_cast<char*>(b.data()), b.size())) return {};
    static const unsigned char signature[8] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1a, '\n'};
    if (!std::equal(signature, signature + 8, b.begin()) || std::string(b.begin() + 12, b.begin() + 16) != "IHDR")
        return {};
    auto be32 = [&](int at) {
        return uint32_t(b[at]) << 24 | uint32_t(b[at + 1]) << 16 | uint32_t(b[at + 2]) << 8 | uint32_t(b[at + 3]);
    };
    return {true, be32(16), be32(20), b[25]};
}

struct Size {
    const char* name;
    int width;
    int height;
};

// Touch targets, layouts and slides are written for pictures of these sizes.
const Size kLayoutSizes[] = {
    {"mm_BG.png", 1024, 768},
    {"sc1_bg.png", 1024, 768},
    {"sc2_bg.png", 1024, 768},
    {"sc3_bg.png", 1024, 768},
    {"sc4_bg.png", 1024, 768},
    {"sc5_bg.png", 1024, 768},
    {"sc6_bg.png", 1024, 768},
    {"sc7_bg.png", 1024, 768},
    {"sc8_bg.png", 1024, 768},
    {"result_bg.png", 1024, 768},
    {"timer_bar.png", 1000, 30},
    {"timer_barFrame.png", 1010, 44},
    {"sc1_hands.png", 360, 240},
    {"sc1_handDust.png", 360, 240},
    {"sc6_dryHands.png", 360, 240},
    {"sc6_wetHands.png", 360, 240},
    {"sc2_tissue1.png", 510, 320},
    {"sc2_tissue2.png", 510, 320},
    {"sc3_sprayBottle.png", 160, 280},
    {"sc3_spray1.png", 240, 160},
    {"sc3_insect1.png", 96, 96},
    {"sc4_door1.png", 260, 400},
    {"sc4_emptyDoor.png", 260, 400},
    {"sc4_openDoor.png", 260, 400},
    {"sc5_cockroach1.png", 110, 150},
    {"sc5_deadCockroach.png", 110, 150},
    {"sc5_hole.png", 220, 120},
    {"sc5_thumb.png", 160, 160},
    {"sc7_sucker1.png", 140, 300},
    {"sc7_sucker2.png", 140, 300},
    {"sc8_maleCharacter1.png", 240, 440},
    {"sc8_femaleCharacter1.png", 240, 440},
    {"btnPlay1.png", 280, 120},
    {"btnFeedBack1.png", 240, 90},
    {"btnMoreGames1.png", 240, 90},
    {"btnExit1.png", 240, 90},
    {"btnSound1.png", 80, 80},
    {"btnMusic1.png", 80, 80},
    {"btnNextScene1.png", 200, 100},
    {"btnReplay1.png", 200, 80},
    {"btnHome1.png", 200, 80},
    {"EXIT.png", 620, 420},
    {"Feedback.png", 620, 420},
    {"RATE-US.png", 620, 420},
    {"Yes-1.png", 190, 80},
    {"No-1.png", 190, 80},
    {"Feedback-1.png", 190, 80},
    {"Rate-Now-1.png", 190, 80},
    {"Rate-Later-1.png", 190, 80},
    {"Close-Button.png", 70, 70},
    {"result_tissue1.png", 110, 130},
    {"result_tissue2.png", 110, 130},
    {"Drop.png", 16, 16},
    {"particle_spark.png", 32, 32},
};
constexpr int kTolerance = 3;

// Pictures that take each other's place (animation frames, pressed and normal buttons, the
// doors of one row, overlays moved together) must be the same size, or the sprite jumps.
const std::vector<std::vector<std::string>> kSameSize = {
    {"Fly1.png", "Fly2.png", "Fly3.png", "Fly4.png", "Fly5.png", "Fly6.png", "Fly7.png", "Fly8.png", "Fly9.png"},
    {"mm_fan1.png", "mm_fan2.png", "mm_fan3.png", "mm_fan4.png"},
    {"sc3_spray1.png", "sc3_spray2.png", "sc3_spray3.png"},
    {"sc3_insect1.png", "sc3_insect2.png", "sc3_insect3.png", "sc3_insect4.png", "sc3_insect5.png", "sc3_insect6.png"},
    {"sc4_door1.png", "sc4_door2.png", "sc4_door3.png", "sc4_door4.png", "sc4_door5.png", "sc4_emptyDoor.png",
     "sc4_openDoor.png"},
    {"sc5_cockroach1.png", "sc5_deadCockroach.png"},
    {"sc1_hands.png", "sc1_handDust.png"},
    {"sc6_dryHands.png", "sc6_wetHands.png"},
    {"sc6_hotAir1.png", "sc6_hotAir2.png"},
    {"sc7_sucker1.png", "sc7_sucker2.png"},
    {"sc7_toilet1.png", "sc7_innerToilet.png"},
    {"sc7_insect1.png", "sc7_insect2.png", "sc7_insect3.png", "sc7_insect4.png", "sc7_insect5.png"},
    {"sc8_maleCharacter1.png", "sc8_maleCharacter2.png", "sc8_femaleCharacter1.png", "sc8_femaleCharacter2.png"},
    {"sc2_tissue1.png", "sc2_tissue2.png"},
    {"result_tissue1.png", "result_tissue2.png"},
    {"btnPlay1.png", "btnPlay2.png"},
    {"btnFeedBack1.png", "btnFeedBack2.png"},
    {"btnMoreGames1.png", "btnMoreGames2.png"},
    {"btnExit1.png", "btnExit2.png"},
    {"btnSound1.png", "btnSound2.png"},
    {"btnMusic1.png", "btnMusic2.png"},
    {"btnNextScene1.png", "btnNextScene2.png"},
    {"btnReplay1.png", "btnReplay2.png", "btnHome1.png", "btnHome2.png"},
    {"Yes-1.png", "Yes-2.png", "No-1.png", "No-2.png", "Feedback-1.png", "Feedback-2.png", "Rate-Now-1.png",
     "Rate-Now-2.png", "Rate-Later-1.png", "Rate-Later-2.png"},
    {"EXIT.png", "Feedback.png", "RATE-US.png"},
};

const char* const kInstructions[] = {
    "sc1_washText.png",  "sc2_unrollText.png", "sc3_KillInsectText.png", "sc4_openEmptyDoorText.png",
    "sc5_smashText.png", "sc6_dryText.png",    "sc8_sortText.png",
};

// A maskable icon and Safari's home-screen icon fill their whole square too:
// the device cuts their shape.
bool isBackground(const std::string& name) {
    return name.ends_with("_bg.png") || name == "mm_BG.png" || name == "web-icon-maskable-512.png" ||
           name == "web-apple-touch-icon-180.png";
}

// The dimming under a dialog: one translucent colour all over, stretched to the window.
bool isShade(const std::string& name) { return name == "dialog_shade.png"; }

// Pixels of the picture, as RGBA, for which `counts` holds.
template <class Counts>
std::size_t pixelsWhere(const std::string& name, Counts counts) {
    SDL_Surface* loaded = IMG_Load(imagePath(name).c_str());
    EXPECT_NE(loaded, nullptr) << name << ": " << IMG_GetError();
    if (!loaded) return 0;
    SDL_Surface* rgba = SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_RGBA32, 0);
    SDL_FreeSurface(loaded);
    std::size_t n = 0;
    for (int y = 0; rgba && y < rgba->h; ++y) {
        const auto* row = static_cast<const uint8_t*>(rgba->pixels) + y * rgba->pitch;
        for (int x = 0; x < rgba->w; ++x) n += counts(row + 4 * x);
    }
    SDL_FreeSurface(rgba);
    return n;
}

}  // namespace

TEST(Pictures, ArePngsAndSpritesHaveAnAlphaChannel) {
    // Colour type 6 is RGBA; a background covers the whole screen and may be plain RGB (2).
    for (const auto& name : shippedPictures()) {
        const auto header = readPngHeader(imagePath(name));
        ASSERT_TRUE(header.valid) << name << " is not a PNG";
        if (isBackground(name)) {
            EXPECT_TRUE(header.colourType == 2 || header.colourType == 6) << name;
        } else {
            EXPECT_EQ(header.colourType, 6) << name << " has no alpha channel";
        }
    }
}

TEST(Pictures, HaveTheSizesTheLayoutNeeds) {
    for (const auto& s : kLayoutSizes) {
        const auto header = readPngHeader(imagePath(s.name));
        ASSERT_TRUE(header.valid) << s.name;
        EXPECT_NEAR(int(header.width), s.width, kTolerance) << s.name;
        EXPECT_NEAR(int(header.height), s.height, kTolerance) << s.name;
    }
}

TEST(Pictures, InstructionsStartOffScreen) {
    // An instruction flies in from x 1406 (its centre): at most 760 wide, it starts wholly
    // right of the 1024-wide screen.
    for (const char* name : kInstructions) {
        const auto header = readPngHeader(imagePath(name));
        ASSERT_TRUE(header.valid) << name;
        EXPECT_LE(header.width, 760u) << name;
        EXPECT_NEAR(int(header.height), 170, 20) << name;
    }
}

TEST(Pictures, ThatReplaceEachOtherHaveOneSize) {
    for (const auto& group : kSameSize) {
        const auto first = readPngHeader(imagePath(group.front()));
        ASSERT_TRUE(first.valid) << group.front();
        for (const auto& name : group) {
            const auto header = readPngHeader(imagePath(name));
            EXPECT_EQ(header.width, first.width) << name << " vs " << group.front();
            EXPECT_EQ(header.height, first.height) << name << " vs " << group.front();
        }
    }
}

TEST(Pictures, BackgroundsAreOpaqueAndSpritesAreNot) {
    // Backgrounds cover the screen; every other picture has its shape cut out. All show real
    // drawing: enough visible pixels and more than a couple of colours.
    for (const auto& name : shippedPictures()) {
        SDL_Surface* loaded = IMG_Load(imagePath(name).c_str());
        ASSERT_NE(loaded, nullptr) << name << ": " << IMG_GetError();
        SDL_Surface* rgba = SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_RGBA32, 0);
        SDL_FreeSurface(loaded);
        ASSERT_NE(rgba, nullptr) << name;
        size_t visible = 0, clear = 0;
        std::set<uint32_t> colours;
        for (int y = 0; y < rgba->h; ++y) {
            const auto* row = static_cast<const uint8_t*>(rgba->pixels) + y * rgba->pitch;
            for (int x = 0; x < rgba->w; ++x) {
                const uint8_t* p = row + 4 * x;
                if (p[3] > 0) ++visible;
                if (p[3] == 0) ++clear;
                if (p[3] > 128 && colours.size() < 64)
                    colours.insert(uint32_t(p[0]) << 16 | uint32_t(p[1]) << 8 | p[2]);
            }
        }
        const double area = double(rgba->w) * rgba->h;
        SDL_FreeSurface(rgba);
        if (isShade(name)) {
            EXPECT_EQ(clear, 0u) << name << " leaves part of the game undimmed";
            continue;
        }
        if (isBackground(name)) {
            EXPECT_EQ(clear, 0u) << name << " has see-through holes";
        } else {
            EXPECT_GT(clear, 0u) << name << " is a full rectangle";
        }
        // The plunger stage's wheel turns just below the timer bar, so it is a small
        // pinwheel in the middle of its picture.
        const double least = name == "sc7_wheel.png" ? 0.01 : 0.02;
        EXPECT_GT(visible / area, least) << name << " is nearly empty";
        // The sparkle is plain white on purpose: the emitter tints every particle.
        if (name != "particle_spark.png") {
            EXPECT_GE(colours.size(), 3u) << name << " is a flat blot";
        }
    }
}

TEST(Pictures, TheDialogShadeDimsWithoutHiding) {
    const auto half = [](const uint8_t* p) { return p[3] < 100 || p[3] > 180 || p[0] + p[1] + p[2] > 3 * 64; };
    EXPECT_EQ(pixelsWhere("dialog_shade.png", half), 0u) << "not a dark, half see-through shade";
}

TEST(Pictures, OnlyTheWellDonePictureCelebrates) {
    // The confetti are outlined in the ink colour (59, 42, 77); the result screens'
    // shared background, under failure and game over too, has no drawing outlined.
    const auto ink = [](const uint8_t* p) {
        return p[3] > 200 && std::abs(p[0] - 59) < 12 && std::abs(p[1] - 42) < 12 && std::abs(p[2] - 77) < 12;
    };
    EXPECT_EQ(pixelsWhere("result_bg.png", ink), 0u) << "the shared background shows confetti";
    // Confetti round the yellow words of the well-done picture, in colours the words lack.
    for (auto [r, g, b] : {std::array{255, 112, 166}, std::array{108, 207, 246}, std::array{62, 207, 110}}) {
        const auto colour = [r, g, b](const uint8_t* p) {
            return p[3] > 200 && std::abs(p[0] - r) < 6 && std::abs(p[1] - g) < 6 && std::abs(p[2] - b) < 6;
        };
        EXPECT_GT(pixelsWhere("result_ok.png", colour), 40u) << r << " " << g << " " << b;
    }
}

// The double-size set is the same drawing with twice the pixels: every
// picture has its twin, exactly twice as wide and high, of the same kind,
// and halved again it shows what the single-size picture shows (a twin
// drawn from another or an older source would not).
TEST(Pictures, EachHasADoubleSizeTwinOfTheSameDrawing) {
    EXPECT_EQ(shippedDoubleSizePictures(), shippedPictures());
    for (const auto& name : shippedPictures()) {
        const auto one = readPngHeader(imagePath(name)), two = readPngHeader(doubleSizeImagePath(name));
        ASSERT_TRUE(two.valid) << name << " has no double-size twin (make assets draws both sets)";
        EXPECT_EQ(two.width, 2 * one.width) << name;
        EXPECT_EQ(two.height, 2 * one.height) << name;
        EXPECT_EQ(two.colourType, one.colourType) << name;

        SDL_Surface* small = IMG_Load(imagePath(name).c_str());
        SDL_Surface* big = IMG_Load(doubleSizeImagePath(name).c_str());
        ASSERT_TRUE(small && big) << name;
        SDL_Surface* a = SDL_ConvertSurfaceFormat(small, SDL_PIXELFORMAT_RGBA32, 0);
        SDL_Surface* b = SDL_ConvertSurfaceFormat(big, SDL_PIXELFORMAT_RGBA32, 0);
        SDL_FreeSurface(small);
        SDL_FreeSurface(big);
        ASSERT_TRUE(a && b) << name;
        // Each pixel against the mean of its four in the twin, colour weighted by coverage.
        double difference = 0;
        auto texel = [](SDL_Surface* s, int x, int y) {
            return static_cast<const uint8_t*>(s->pixels) + y * s->pitch + 4 * x;
        };
        for (int y = 0; y < a->h; ++y) {
            for (int x = 0; x < a->w; ++x) {
                const uint8_t* p = texel(a, x, y);
                for (int c = 0; c < 4; ++c) {
                    double sum = 0;
                    for (int k = 0; k < 4; ++k) {
                        const uint8_t* q = texel(b, 2 * x + k % 2, 2 * y + k / 2);
                        sum += c == 3 ? q[3] : q[c] * q[3] / 255.0;
                    }
                    const double mine = c == 3 ? p[3] : p[c] * p[3] / 255.0;
                    difference += std::abs(sum / 4 - mine);
                }
            }
        }
        const double mean = difference / (4.0 * a->w * a->h);
        SDL_FreeSurface(a);
        SDL_FreeSurface(b);
        EXPECT_LT(mean, 6.0) << name << ": its twin shows another drawing (make assets draws both sets)";
    }
}
