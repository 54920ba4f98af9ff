// The stages won by keeping a finger on one thing: rubbing the hands under
// the tap, holding the hands in the hot air, pumping the plunger.
#include <algorithm>

#include "StagePlayer.h"

namespace {

// Puts the finger down on `spot` and then rubs around it, a little to the
// left and right on alternate frames.
class Rubbing {
public:
    explicit Rubbing(float reach) : reach_(reach) {}
    void rub(Finger& finger, eng::Vec2 spot) {
        if (!finger.isDown()) {
            finger.down(spot);
            return;
        }
        side_ = -side_;
        finger.move({spot.x + side_ * reach_, spot.y});
    }

private:
    float reach_;
    float side_ = 1;
};

// Stage 1: rubbing the hands moves them with the finger, so the finger keeps
// rubbing about the place where they started, well inside the washing area.
class HandWashingPlayer : public StagePlayer {
public:
    HandWashingPlayer() : StagePlayer("sc1_washText.png") {}

private:
    void play(const Screen& screen, Controls& controls) override {
        const Seen* hands = screen.find("sc1_hands.png");
        if (!hands) return;
        if (!home_) home_ = hands->center();
        rubbing_.rub(controls.finger, *home_);
    }
    std::optional<eng::Vec2> home_;
    Rubbing rubbing_{4};
};

// Stage 6: the hands start half below the screen; the finger takes them where
// they reach into the drying band and holds them there.
class DryingPlayer : public StagePlayer {
public:
    DryingPlayer() : StagePlayer("sc6_dryText.png") {}

private:
    void play(const Screen& screen, Controls& controls) override {
        const Seen* hands = screen.find("sc6_dryHands.png");
        if (!hands) return;
        if (!spot_) {
            // The middle of the band's part that the hands cover.
            float low = designHeight(screen, kBandBottom);
            float high = std::min(designHeight(screen, kBandTop), hands->box.getMaxY());
            spot_ = eng::Vec2{hands->center().x, (low + high) / 2};
        }
        rubbing_.rub(controls.finger, *spot_);
    }
    static constexpr float kBandBottom = 50, kBandTop = 150;
    std::optional<eng::Vec2> spot_;
    Rubbing rubbing_{2};
};

// Stage 7: the plunger pumps and counts while the finger moves over it.
class PlungerPlayer : public StagePlayer {
public:
    PlungerPlayer() : StagePlayer("hintHandImage.png") {}

private:
    void play(const Screen& screen, Controls& controls) override {
        if (!spot_) {
            std::vector<const Seen*> plunger = screen.findAll("sc7_sucker");
            if (plunger.empty()) return;
            spot_ = plunger.front()->center();
        }
        rubbing_.rub(controls.finger, *spot_);
    }
    std::optional<eng::Vec2> spot_;
    Rubbing rubbing_{4};
};

}  // namespace

std::unique_ptr<StagePlayer> makeHandWashingPlayer() { return std::make_unique<HandWashingPlayer>(); }
std::unique_ptr<StagePlayer> makeDryingPlayer() { return std::make_unique<DryingPlayer>(); }
std::unique_ptr<StagePlayer> makePlungerPlayer() { return std::make_unique<PlungerPlayer>(); }
