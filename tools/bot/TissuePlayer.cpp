// Stage 2: strokes down over the roll, from the top of where the front sheet
// hung to its bottom, a step a frame, then the finger is lifted and goes
// back to the top.
#include <algorithm>

#include "StagePlayer.h"

namespace {

class TissuePlayer : public StagePlayer {
public:
    TissuePlayer() : StagePlayer("sc2_unrollText.png") {}

private:
    void play(const Screen& screen, Controls& controls) override {
        if (!area_) {
            // Before any pull all four sheets hang in the same place.
            const Seen* sheet = screen.find("sc2_tissue1.png");
            if (!sheet) return;
            area_ = sheet->box;
        }
        Finger& finger = controls.finger;
        float x = area_->getMidX();
        float top = area_->getMaxY() - kMargin, bottom = area_->getMinY() + kMargin;
        if (!finger.isDown()) {
            finger.down({x, top});
            return;
        }
        float y = finger.where().y - step(screen);
        if (y < bottom) {
            finger.up();
        } else {
            finger.move({x, y});
        }
    }
    // Whole pixels, so that every step lands below the last one.
    static float step(const Screen& screen) { return std::max(2.0f, float(int(designHeight(screen, 8)))); }

    static constexpr float kMargin = 2;
    std::optional<eng::Rect> area_;
};

}  // namespace

std::unique_ptr<StagePlayer> makeTissuePlayer() { return std::make_unique<TissuePlayer>(); }
