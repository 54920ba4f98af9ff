/*
 * Turns design-space pictures, buttons and menus into scaled, placed nodes, with all the
 * arithmetic left to Utils.
 */
#include "layout/Building.h"

eng::RefPtr<eng::Sprite> addDesignSprite(eng::Node* parent, const char* image, eng::Vec2 designPoint, int z) {
    auto sprite = eng::Sprite::create(image);
    // The scale comes out as window size over design size on each axis and replaces any scale set
    // before.
    Utils::makeMultiResolution(sprite.get());
    sprite->setPosition(Utils::makeMultiresolutionPoints(designPoint));
    parent->addChild(sprite, z);
    return sprite;
}

void addDesignBackground(eng::Node* parent, const char* image, int z) {
    auto background = eng::Sprite::create(image);
    Utils::makeFullSize(background.get());
    background->setPosition(Utils::makeMultiresolutionPoints({512, 384}));
    parent->addChild(background, z);
}

void placeDesignItem(eng::MenuItem* item, eng::Vec2 designPoint, int tag) {
    Utils::makeMultiResolution(item);
    item->setTag(tag);
    item->setPosition(Utils::makeMultiresolutionPoints(designPoint));
}

eng::RefPtr<eng::Menu> addDesignMenu(eng::Node* parent, std::vector<eng::RefPtr<eng::MenuItem>> items, int z) {
    auto menu = eng::Menu::create(std::move(items));
    // Items carry full screen positions, so any other menu position would shift them all.
    menu->setPosition(0, 0);
    parent->addChild(menu, z);
    return menu;
}
