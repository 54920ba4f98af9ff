// The stages won by well-aimed taps: the free door of the sliding row, and
// each cockroach that runs out of the hole.
#include <set>

#include "StagePlayer.h"

namespace {

bool insideWindow(const Screen& screen, eng::Vec2 p, float margin) {
    eng::Size w = screen.window();
    return p.x >= margin && p.x <= w.width - margin && p.y >= margin && p.y <= w.height - margin;
}

// Stage 4: one tap on a free door that is well inside the screen, where no
// closed door overlaps it (a closed door there would take the touch).
class DoorsPlayer : public StagePlayer {
public:
    DoorsPlayer() : StagePlayer("sc4_openEmptyDoorText.png") {}

private:
    void play(const Screen& screen, Controls& controls) override {
        if (tapped_) return;
        std::vector<const Seen*> closed = screen.findAll("sc4_door");
        for (const Seen* free : screen.findAll("sc4_emptyDoor.png")) {
            eng::Vec2 p = free->center();
            if (!insideWindow(screen, p, screen.window().width / 10)) continue;
            bool covered = false;
            for (const Seen* door : closed) covered = covered || door->box.containsPoint(p);
            if (covered) continue;
            controls.finger.tap(p);
            tapped_ = true;
            return;
        }
    }
    bool tapped_ = false;
};

// Stage 5: taps every cockroach once, as soon as it is out.
class CockroachPlayer : public StagePlayer {
public:
    CockroachPlayer() : StagePlayer("sc5_smashText.png") {}

private:
    void play(const Screen& screen, Controls& controls) override {
        for (const Seen* cockroach : screen.findAll("sc5_cockroach1.png")) {
            if (hit_.count(cockroach->node) || !insideWindow(screen, cockroach->center(), 0)) continue;
            controls.finger.tap(cockroach->center());
            hit_.insert(cockroach->node);
            return;
        }
    }
    std::set<const eng::Node*> hit_;
};

}  // namespace

std::unique_ptr<StagePlayer> makeDoorsPlayer() { return std::make_unique<DoorsPlayer>(); }
std::unique_ptr<StagePlayer> makeCockroachPlayer() { return std::make_unique<CockroachPlayer>(); }
