// Where pictures show on screen, from their visible pixels and the places the
// stages hang them at: nothing a child must see hides under the timer bar or
// below the screen's edge, and the tissue's last sheet scrolls on from where it stands.
#include <gtest/gtest.h>

#include <SDL.h>
#include <SDL_image.h>

#include <cmath>
#include <cstdint>
#include <vector>

#include "ShippedAssets.h"

using namespace assets;

namespace {

// A picture's alpha, row 0 at the top.
struct Alpha {
    int width = 0, height = 0;
    std::vector<std::uint8_t> a;
    bool visible(int x, int y) const { return a[std::size_t(y * width + x)] > 0; }
    int lowestVisibleRow() const {
        for (int y = height - 1; y >= 0; --y)
            for (int x = 0; x < width; ++x)
                if (visible(x, y)) return y;
        return -1;
    }
    int highestVisibleRow() const {
        for (int y = 0; y < height; ++y)
            for (int x = 0; x < width; ++x)
                if (visible(x, y)) return y;
        return height;
    }
};

Alpha alphaOf(const std::string& name) {
    Alpha out;
    SDL_Surface* loaded = IMG_Load(imagePath(name).c_str());
    if (!loaded) {
        ADD_FAILURE() << name << ": " << IMG_GetError();
        return out;
    }
    SDL_Surface* rgba = SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_RGBA32, 0);
    SDL_FreeSurface(loaded);
    out.width = rgba->w;
    out.height = rgba->h;
    for (int y = 0; y < rgba->h; ++y)
        for (int x = 0; x < rgba->w; ++x)
            out.a.push_back(static_cast<const std::uint8_t*>(rgba->pixels)[y * rgba->pitch + 4 * x + 3]);
    SDL_FreeSurface(rgba);
    return out;
}

// The timer bar's frame hangs centred on design height 650 in every stage.
double timerBarBottom() {
    const Alpha frame = alphaOf("timer_barFrame.png");
    return 650 - frame.height / 2.0 + (frame.height - 1 - frame.lowestVisibleRow());
}

}  // namespace

TEST(Placement, TheSpinningWheelOfThePlungerStageTurnsBelowTheTimerBar) {
    // Centred at (350, 610) and turning: every visible pixel sweeps a circle.
    const Alpha wheel = alphaOf("sc7_wheel.png");
    double farthest = 0;
    for (int y = 0; y < wheel.height; ++y)
        for (int x = 0; x < wheel.width; ++x)
            if (wheel.visible(x, y))
                farthest = std::max(farthest, std::hypot(x + 0.5 - wheel.width / 2.0, y + 0.5 - wheel.height / 2.0));
    EXPECT_GT(farthest, 8) << "the wheel shows nothing";
    EXPECT_LT(610 + farthest, timerBarBottom());
}

TEST(Placement, TheBugThatComesUpStaysBelowTheTimerBar) {
    for (int k = 1; k <= 5; ++k) {
        const std::string name = "sc7_insect" + std::to_string(k) + ".png";
        const Alpha bug = alphaOf(name);
        const double top = 610 + bug.height / 2.0 - bug.highestVisibleRow();
        EXPECT_LT(top, timerBarBottom()) << name;
    }
}

TEST(Placement, TheDryingStagesHandsAreSeenWholeAtTheBottomEdge) {
    // Both hang centred on the bottom edge (design height 0) at the start; the
    // wet look lies on the hands only.
    for (const char* name : {"sc6_dryHands.png", "sc6_wetHands.png"}) {
        EXPECT_LT(alphaOf(name).lowestVisibleRow(), alphaOf(name).height / 2) << name;
    }
    EXPECT_GE(alphaOf("sc6_dryHands.png").lowestVisibleRow(), 240 / 2 - 20) << "the hands float above the edge";
}

TEST(Placement, TheLastTissueSheetScrollsOnFromWhereItStands) {
    // The scroll starts 40 left of the pull area (the sheet picture's box, centred at
    // x 515) used as a height; the sheet stands at 220 when its scroll begins.
    for (const char* name : {"sc2_tissue1.png", "sc2_tissue2.png"}) {
        const Alpha sheet = alphaOf(name);
        EXPECT_EQ(515 - sheet.width / 2 - 40, 220) << name;
    }
}
