/*
 * Takes a flat snapshot of a scene's node tree. The constructor walks the tree once, parents
 * before children, handing down the world transform, the visibility and whether the parent is an
 * enabled menu. The lookups then scan the resulting lists in that visiting order, so the first
 * match wins. The pointers they return point into this Screen's own lists and must not outlive it.
 */
#include "Screen.h"

namespace {

std::string pictureOf(const eng::Node* node) {
    if (const auto* sprite = dynamic_cast<const eng::Sprite*>(node)) {
        if (const eng::Texture* texture = sprite->getTexture()) return texture->name();
    }
    return {};
}

// The picture a button shows when it is not pressed.
std::string normalPictureOf(const eng::MenuItem* item) {
    if (const auto* image = dynamic_cast<const eng::MenuItemImage*>(item)) {
        if (const eng::Sprite* normal = image->getNormalImage()) return pictureOf(normal);
    }
    return {};
}

// "sc1_bg.png" ... "sc8_bg.png" give 1 ... 8.
int stageOfBackground(std::string_view picture) {
    // The length is tested first, so reading picture[2] is in range. "sc3_bg.png" has 10
    // characters and gives '3' - '0' = 3; "sc12_bg.png" has 11 and gives 0.
    if (picture.size() == 10 && picture.starts_with("sc") && picture.ends_with("_bg.png") && picture[2] >= '1' &&
        picture[2] <= '8') {
        return picture[2] - '0';
    }
    return 0;
}

}  // namespace

Screen::Screen(const eng::Scene* scene) : window_(eng::Director::instance().getWinSize()) {
    if (scene) visit(scene, eng::AffineTransform::identity(), true, false);
}

void Screen::visit(const eng::Node* node, const eng::AffineTransform& parentToWorld, bool parentShown,
                   bool inEnabledMenu) {
    eng::AffineTransform toWorld = parentToWorld.concat(node->nodeToParentTransform());
    bool shown = parentShown && node->isVisible();
    eng::Size size = node->getContentSize();
    // Opacity counts for this node alone, while invisibility is handed down to the children
    // through shown.
    Seen seen{pictureOf(node), toWorld.applyToRect({0, 0, size.width, size.height}), shown && node->getOpacity() > 0,
              node};
    if (int n = stageOfBackground(seen.picture)) {
        stage_ = n;
        // A background without a parent, or whose parent is not a layer, counts as taking no
        // touches.
        const auto* stage = dynamic_cast<const eng::Layer*>(node->getParent());
        stageTakesTouches_ = stage && stage->isTouchEnabled();
    }

    // Stays false below anything but an enabled menu, so only a menu's direct children can become
    // buttons.
    bool menu = false;
    if (const auto* asMenu = dynamic_cast<const eng::Menu*>(node)) {
        menu = asMenu->isEnabled();
    } else if (const auto* item = dynamic_cast<const eng::MenuItem*>(node)) {
        if (inEnabledMenu && shown && item->isEnabled()) {
            buttons_.push_back({normalPictureOf(item), seen.box, true, node});
        }
    }
    seen_.push_back(std::move(seen));
    for (const auto& child : node->getChildren()) visit(child.get(), toWorld, shown, menu);
}

const Seen* Screen::find(std::string_view picture) const {
    for (const Seen& s : seen_) {
        if (s.shown && s.picture == picture) return &s;
    }
    return nullptr;
}

const Seen* Screen::findEvenHidden(std::string_view picture) const {
    for (const Seen& s : seen_) {
        if (s.picture == picture) return &s;
    }
    return nullptr;
}

std::vector<const Seen*> Screen::findAll(std::string_view prefix) const {
    std::vector<const Seen*> found;
    for (const Seen& s : seen_) {
        if (s.shown && std::string_view(s.picture).starts_with(prefix)) found.push_back(&s);
    }
    return found;
}

const Seen* Screen::button(std::string_view normalPicture) const {
    for (const Seen& b : buttons_) {
        if (b.picture == normalPicture) return &b;
    }
    return nullptr;
}
