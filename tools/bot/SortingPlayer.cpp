// Stage 8: each character that comes to the middle is swiped to its side,
// boys to the right and girls to the left: the finger goes down on the
// character, moves onto its part on that side, and lifts.
#include "StagePlayer.h"

namespace {

class SortingPlayer : public StagePlayer {
public:
    SortingPlayer() : StagePlayer("sc8_sortText.png") {}

private:
    void play(const Screen& screen, Controls& controls) override {
        Finger& finger = controls.finger;
        if (finger.isDown()) {
            if (swipeTo_) {
                finger.move(*swipeTo_);
                swipeTo_.reset();
            } else {
                finger.up();
            }
            return;
        }
        eng::Vec2 middle = design(screen, 512, 384);
        for (const char* prefix : {"sc8_maleCharacter", "sc8_femaleCharacter"}) {
            for (const Seen* c : screen.findAll(prefix)) {
                if (c->node == sorted_ || !c->box.containsPoint(middle)) continue;
                bool toTheRight = prefix[4] == 'm';
                // The character's part beyond the middle strip on its side.
                float x = toTheRight ? (designWidth(screen, kRightFrom) + c->box.getMaxX()) / 2
                                     : (c->box.getMinX() + designWidth(screen, kLeftFrom)) / 2;
                finger.down(c->center());
                swipeTo_ = eng::Vec2{x, c->center().y};
                sorted_ = c->node;
                return;
            }
        }
    }
    static constexpr float kRightFrom = 550, kLeftFrom = 474;
    const eng::Node* sorted_ = nullptr;
    std::optional<eng::Vec2> swipeTo_;
};

}  // namespace

std::unique_ptr<StagePlayer> makeSortingPlayer() { return std::make_unique<SortingPlayer>(); }
