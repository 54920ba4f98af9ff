#pragma once
// How the game builds its screens, spelled once: pictures and buttons scaled
// to the screen with Utils::makeMultiResolution and placed at a design point,
// and the static create() and scene() of every layer.
#include <vector>

#include "eng/Engine.h"
#include "layout/Utils.h"

// A picture scaled and placed at the design point, added to `parent` at z.
eng::RefPtr<eng::Sprite> addDesignSprite(eng::Node* parent, const char* image, eng::Vec2 designPoint, int z);

// A full-screen background: stretched over the window, centred, added at z.
void addDesignBackground(eng::Node* parent, const char* image, int z);

// Scales the item, places it at the design point and tags it.
void placeDesignItem(eng::MenuItem* item, eng::Vec2 designPoint, int tag);

// A button of two pictures that calls target's callback, scaled, placed and tagged.
template <class T>
eng::RefPtr<eng::MenuItem> designButton(const char* normal, const char* selected, T* target,
                                        void (T::*callback)(eng::Node*), eng::Vec2 designPoint, int tag) {
    eng::RefPtr<eng::MenuItem> item = eng::MenuItemImage::create(normal, selected, target, callback);
    placeDesignItem(item.get(), designPoint, tag);
    return item;
}

// A menu of items already placed at their design points (the menu itself at
// the origin), added to `parent` at z.
eng::RefPtr<eng::Menu> addDesignMenu(eng::Node* parent, std::vector<eng::RefPtr<eng::MenuItem>> items, int z);

// create(): constructs and initialises the layer; null when init fails.
#define LOORUSH_LAYER_CREATE(Class)            \
    static eng::RefPtr<Class> create() {       \
        eng::RefPtr<Class> layer(new Class()); \
        if (!layer->init()) return nullptr;    \
        return layer;                          \
    }

// create(), and scene(): a new layer in a new scene of its own.
#define LOORUSH_LAYER_CREATE_AND_SCENE(Class)          \
    LOORUSH_LAYER_CREATE(Class)                        \
    static eng::RefPtr<eng::Scene> scene() {           \
        auto s = eng::Scene::create();                 \
        if (auto layer = create()) s->addChild(layer); \
        return s;                                      \
    }
