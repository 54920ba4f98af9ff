#include "eng/Menu.h"

#include <algorithm>
#include <cmath>

#include "eng/Director.h"
#include "eng/TouchDispatcher.h"

namespace eng {

// --- MenuItem

MenuItem::MenuItem() { setAnchorPoint({0.5f, 0.5f}); }

void MenuItem::activate() {
    if (!enabled_ || !target_ || !callback_) return;
    Pin self(this);
    Pin target(target_);
    (target_->*callback_)(this);
}

// --- MenuItemImage

MenuItemImage::MenuItemImage() = default;

bool MenuItemImage::initWithNormalImage(const std::string& normal, const std::string& selectedImage,
                                        const std::string& disabled) {
    auto make = [this](const std::string& name) -> RefPtr<Sprite> {
        if (name.empty()) return nullptr;
        RefPtr<Sprite> s = Sprite::create(name);
        s->setAnchorPoint({0, 0});
        addChild(s);
        return s;
    };
    normal_ = make(normal);
    selected_ = make(selectedImage);
    disabled_ = make(disabled);
    if (normal_) setContentSize(normal_->getContentSize());
    showImages();
    return true;
}

void MenuItemImage::showImages() {
    bool useDisabled = !isEnabled() && disabled_;
    if (normal_) normal_->setVisible(!useDisabled);
    if (selected_) selected_->setVisible(false);
    if (disabled_) disabled_->setVisible(useDisabled);
}

void MenuItemImage::selected() {
    MenuItem::selected();
    if (!isEnabled()) return;
    if (selected_) {
        if (normal_) normal_->setVisible(false);
        selected_->setVisible(true);
        if (disabled_) disabled_->setVisible(false);
    }
}

void MenuItemImage::unselected() {
    MenuItem::unselected();
    showImages();
}

void MenuItemImage::setEnabled(bool e) {
    MenuItem::setEnabled(e);
    showImages();
}

// --- Menu

Menu::Menu() { setTouchPriority(kMenuHandlerPriority); }

RefPtr<Menu> Menu::create(std::vector<RefPtr<MenuItem>> items) {
    RefPtr<Menu> menu(new Menu());
    if (!menu->initWithItems(std::move(items))) return nullptr;
    return menu;
}

bool Menu::initWithItems(std::vector<RefPtr<MenuItem>> items) {
    if (!Layer::init()) return false;
    for (auto& item : items)
        if (item) addChild(item);
    setTouchEnabled(true);
    return true;
}

namespace {

// Where a touch lies for one item, worked out in the item's own space, so that
// a turned picture is met as it is drawn.
struct Reach {
    bool onPicture = false;
    bool held = false;   // on the picture or within the finger's size around it
    float distance = 0;  // from the picture, in points
};

Reach reachOf(const MenuItem& item, Vec2 touch, float finger) {
    const AffineTransform toWorld = item.nodeToWorldTransform();
    const AffineTransform toItem = toWorld.inverse();
    const Vec2 p = toItem.apply(touch);
    const Size s = item.getContentSize();
    Reach r;
    r.onPicture = Rect(0, 0, s.width, s.height).containsPoint(p);
    const float scaleX = std::hypot(toWorld.a, toWorld.b), scaleY = std::hypot(toWorld.c, toWorld.d);
    const float dx = std::max({0.f, -p.x, p.x - s.width}), dy = std::max({0.f, -p.y, p.y - s.height});
    r.distance = std::hypot(dx * scaleX, dy * scaleY);
    r.held = r.onPicture;
    if (finger <= 0 || scaleX == 0 || scaleY == 0) return r;

    // Only a side drawn shorter than the finger grows, evenly on both ends.
    const float growX = std::max(0.f, finger / scaleX - s.width) / 2;
    const float growY = std::max(0.f, finger / scaleY - s.height) / 2;
    if (growX == 0 && growY == 0) return r;
    Rect grown(-growX, -growY, s.width + 2 * growX, s.height + 2 * growY);

    // A reach that sticks out over the screen's edge is moved in, so that all
    // of it can be touched.
    const Rect box = toWorld.applyToRect(grown);
    const Size screen = Director::instance().getWinSize();
    auto inward = [](float min, float max, float limit) {
        if (max - min > limit) return 0.f;
        return min < 0 ? -min : max > limit ? limit - max : 0.f;
    };
    const float shiftX = inward(box.getMinX(), box.getMaxX(), screen.width);
    const float shiftY = inward(box.getMinY(), box.getMaxY(), screen.height);
    grown.origin.x += toItem.a * shiftX + toItem.c * shiftY;
    grown.origin.y += toItem.b * shiftX + toItem.d * shiftY;
    r.held = r.onPicture || grown.containsPoint(p);
    return r;
}

}  // namespace

bool Menu::takesTouches() const {
    if (!enabled_ || !isVisible()) return false;
    for (const Node* p = getParent(); p; p = p->getParent())
        if (!p->isVisible()) return false;
    return true;
}

std::vector<MenuItem*> Menu::activeItems() const {
    std::vector<MenuItem*> items;
    for (const auto& child : getChildren()) {
        auto* item = dynamic_cast<MenuItem*>(child.get());
        if (item && item->isVisible() && item->isEnabled()) items.push_back(item);
    }
    return items;
}

// The menus at this one's touch priority that take touches, this one among them.
std::vector<const Menu*> Menu::neighbours() const {
    std::vector<const Menu*> menus;
    for (TouchHandler* h : Director::instance().getTouchDispatcher().handlersAt(getTouchPriority()))
        if (auto* menu = dynamic_cast<const Menu*>(h); menu && menu->takesTouches()) menus.push_back(menu);
    if (std::find(menus.begin(), menus.end(), this) == menus.end()) menus.push_back(this);
    return menus;
}

MenuItem* Menu::itemForTouch(const Touch* touch) const {
    const float finger = Director::instance().getFingerSize();
    for (MenuItem* item : activeItems())
        if (reachOf(*item, touch->location, 0).onPicture) return item;
    if (finger <= 0) return nullptr;

    // Off this menu's pictures: the nearest picture whose reach holds the
    // touch, in this menu or a neighbour, takes it.
    const Menu* bestMenu = nullptr;
    MenuItem* best = nullptr;
    float bestDistance = 0;
    for (const Menu* menu : neighbours()) {
        for (MenuItem* item : menu->activeItems()) {
            const Reach r = reachOf(*item, touch->location, finger);
            if (r.onPicture) return nullptr;  // that neighbour's own
            if (r.held && (!best || r.distance < bestDistance)) {
                bestMenu = menu, best = item, bestDistance = r.distance;
            }
        }
    }
    return bestMenu == this ? best : nullptr;
}

bool Menu::touchBegan(Touch* touch) {
    if (tracking_ || !takesTouches()) return false;
    selectedItem_ = itemForTouch(touch);
    if (!selectedItem_) return false;
    selectedItem_->selected();
    tracking_ = true;
    return true;
}

void Menu::touchMoved(Touch* touch) {
    MenuItem* item = itemForTouch(touch);
    if (item == selectedItem_.get()) return;
    if (selectedItem_) selectedItem_->unselected();
    selectedItem_ = item;
    if (selectedItem_) selectedItem_->selected();
}

void Menu::touchEnded(Touch* touch) {
    // The end is the finger's last place, whether or not moves came before it.
    touchMoved(touch);
    tracking_ = false;
    RefPtr<MenuItem> item = std::move(selectedItem_);
    if (!item) return;
    item->unselected();
    item->activate();
}

void Menu::touchCancelled(Touch*) {
    tracking_ = false;
    if (selectedItem_) selectedItem_->unselected();
    selectedItem_.reset();
}

void Menu::onExit() {
    if (tracking_ && selectedItem_) selectedItem_->unselected();
    selectedItem_.reset();
    tracking_ = false;
    Layer::onExit();
}

}  // namespace eng
