#include "eng/Menu.h"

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

MenuItem* Menu::itemForTouch(const Touch* touch) const {
    for (const auto& child : getChildren()) {
        auto* item = dynamic_cast<MenuItem*>(child.get());
        if (!item || !item->isVisible() || !item->isEnabled()) continue;
        Vec2 local = item->convertToNodeSpace(touch->location);
        Size s = item->getContentSize();
        if (Rect(0, 0, s.width, s.height).containsPoint(local)) return item;
    }
    return nullptr;
}

bool Menu::touchBegan(Touch* touch) {
    if (tracking_ || !enabled_ || !isVisible()) return false;
    for (const Node* p = getParent(); p; p = p->getParent())
        if (!p->isVisible()) return false;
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
