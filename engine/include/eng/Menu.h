#pragma once
// Buttons. A menu is a layer at priority -128 that claims a touch only when it
// begins on an enabled, visible item of a visible menu; it shows the item under
// the finger as selected and activates the item on which the touch ends.
// Given a finger's size (Director::setFingerSize), an item drawn smaller takes
// the touches within that size around its picture: a touch on a picture is
// that item's, a touch off every picture goes to the item with the nearest
// picture whose reach holds it. Menus at the same touch priority are
// neighbours; menus at another are other layers (a dialog over the menu).
#include <string>
#include <vector>

#include "eng/Layer.h"
#include "eng/Sprite.h"

namespace eng {

// The callback of a menu item: any member `void T::f(Node* sender)` of a Node subclass.
using MenuCallback = void (Node::*)(Node* sender);

class MenuItem : public Node {
public:
    template <class T>
    void setTarget(T* target, void (T::*cb)(Node*)) {
        target_ = target;
        callback_ = static_cast<MenuCallback>(cb);
    }
    virtual void activate();
    virtual void selected() { selected_ = true; }
    virtual void unselected() { selected_ = false; }
    bool isSelected() const { return selected_; }
    virtual void setEnabled(bool e) { enabled_ = e; }
    bool isEnabled() const { return enabled_; }
    Rect rect() const { return boundingBox(); }  // in the menu's space

protected:
    MenuItem();

private:
    Node* target_ = nullptr;
    MenuCallback callback_ = nullptr;
    bool selected_ = false;
    bool enabled_ = true;
};

// An item made of a normal, a selected and a disabled picture (children).
class MenuItemImage : public MenuItem {
public:
    template <class T>
    static RefPtr<MenuItemImage> create(const std::string& normal, const std::string& selectedImage, T* target,
                                        void (T::*cb)(Node*)) {
        return create(normal, selectedImage, std::string(), target, cb);
    }
    template <class T>
    static RefPtr<MenuItemImage> create(const std::string& normal, const std::string& selectedImage,
                                        const std::string& disabled, T* target, void (T::*cb)(Node*)) {
        RefPtr<MenuItemImage> item(new MenuItemImage());
        if (!item->initWithNormalImage(normal, selectedImage, disabled)) return nullptr;
        item->setTarget(target, cb);
        return item;
    }
    // An empty name means no picture of that kind.
    bool initWithNormalImage(const std::string& normal, const std::string& selectedImage, const std::string& disabled);

    Sprite* getNormalImage() const { return normal_.get(); }
    Sprite* getSelectedImage() const { return selected_.get(); }

    void selected() override;
    void unselected() override;
    void setEnabled(bool e) override;

protected:
    MenuItemImage();

private:
    void showImages();
    RefPtr<Sprite> normal_, selected_, disabled_;
};

class Menu : public Layer {
public:
    static RefPtr<Menu> create(std::vector<RefPtr<MenuItem>> items);
    bool initWithItems(std::vector<RefPtr<MenuItem>> items);
    void setEnabled(bool e) { enabled_ = e; }
    bool isEnabled() const { return enabled_; }

    bool touchBegan(Touch* touch) override;
    void touchMoved(Touch* touch) override;
    void touchEnded(Touch* touch) override;
    void touchCancelled(Touch* touch) override;
    void onExit() override;

protected:
    Menu();

private:
    MenuItem* itemForTouch(const Touch* touch) const;
    bool takesTouches() const;
    std::vector<MenuItem*> activeItems() const;
    std::vector<const Menu*> neighbours() const;
    RefPtr<MenuItem> selectedItem_;
    bool enabled_ = true;
    bool tracking_ = false;
};

}  // namespace eng
