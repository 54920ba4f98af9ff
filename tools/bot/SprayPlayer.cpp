// Stage 3: drags the spray bottle over the insects one after the other. The
// spray cloud, which floats above the bottle's left edge, reaches insect 1;
// the bottle itself reaches the others. A move hits only the first insect in
// the order 1 to 6 that it reaches, so the bottle is placed where it covers
// its target and no insect before it, with the cloud away from insect 1.
#include <array>
#include <cmath>

#include "StagePlayer.h"

namespace {

constexpr int kInsects = 6;

eng::Rect centeredAt(eng::Vec2 c, eng::Size s) { return {c.x - s.width / 2, c.y - s.height / 2, s.width, s.height}; }

class SprayPlayer : public StagePlayer {
public:
    SprayPlayer() : StagePlayer("sc3_KillInsectText.png") {}

private:
    void play(const Screen& screen, Controls& controls) override {
        const Seen* bottle = screen.find("sc3_sprayBottle.png");
        const Seen* cloud = cloudOf(screen);
        if (!bottle || !cloud) return;
        std::array<const Seen*, kInsects> insects{};
        for (int k = 0; k < kInsects; ++k) {
            insects[k] = screen.findEvenHidden("sc3_insect" + std::to_string(k + 1) + ".png");
            if (!insects[k]) return;
        }
        int target = 0;
        while (target < kInsects && !insects[target]->shown) ++target;
        Finger& finger = controls.finger;
        if (target == kInsects) {
            finger.up();
            return;
        }
        if (!finger.isDown() || !bottle->box.containsPoint(finger.where())) {
            finger.down(bottle->center());
            return;
        }
        Geometry g{bottle->box.size, cloud->box.size, designWidth(screen, kCloudAboveFinger)};
        eng::Vec2 goal = placeFor(target, insects, g);
        eng::Vec2 from = finger.where();
        eng::Vec2 d = goal - from;
        float length = std::hypot(d.x, d.y);
        // Steps short enough that the finger stays on the bottle it drags.
        float most = std::min(bottle->box.size.width, bottle->box.size.height) / 3;
        if (length < 1) {
            // There already and the insect is still there: touch it again.
            wiggle_ = -wiggle_;
            finger.move({goal.x + wiggle_, goal.y});
        } else if (length <= most) {
            finger.move(goal);
        } else {
            finger.move(from + d * (most / length));
        }
    }

    struct Geometry {
        eng::Size bottle, cloud;
        float cloudAbove;  // the cloud's middle above the finger
    };

    // The sprayed cloud's picture changes as it puffs.
    static const Seen* cloudOf(const Screen& screen) {
        for (const char* puff : {"sc3_spray1.png", "sc3_spray2.png", "sc3_spray3.png"}) {
            if (const Seen* c = screen.findEvenHidden(puff)) return c;
        }
        return nullptr;
    }

    // Where the finger (the bottle's middle) must be for this move to spray
    // the target; the nearest such place to the target itself.
    static eng::Vec2 placeFor(int target, const std::array<const Seen*, kInsects>& insects, const Geometry& g) {
        auto cloudAt = [&](eng::Vec2 finger) {
            return centeredAt({finger.x - g.bottle.width / 2, finger.y + g.cloudAbove}, g.cloud);
        };
        eng::Vec2 first = insects[0]->center();
        if (target == 0) return {first.x + g.bottle.width / 2, first.y - g.cloudAbove};
        eng::Vec2 aim = insects[target]->center();
        std::optional<eng::Vec2> best;
        float bestDistance = 0;
        constexpr int kSteps = 8;
        for (int i = -kSteps; i <= kSteps; ++i) {
            for (int j = -kSteps; j <= kSteps; ++j) {
                eng::Vec2 p{aim.x + i * g.bottle.width / (2 * kSteps + 1),
                            aim.y + j * g.bottle.height / (2 * kSteps + 1)};
                eng::Rect reach = centeredAt(p, g.bottle);
                if (!reach.containsPoint(aim) || cloudAt(p).containsPoint(first)) continue;
                bool blocked = false;
                for (int k = 1; k < target; ++k) blocked = blocked || reach.containsPoint(insects[k]->center());
                float distance = std::hypot(p.x - aim.x, p.y - aim.y);
                if (!blocked && (!best || distance < bestDistance)) {
                    best = p;
                    bestDistance = distance;
                }
            }
        }
        return best.value_or(aim);
    }

    static constexpr float kCloudAboveFinger = 120;
    float wiggle_ = 1;
};

}  // namespace

std::unique_ptr<StagePlayer> makeSprayPlayer() { return std::make_unique<SprayPlayer>(); }
