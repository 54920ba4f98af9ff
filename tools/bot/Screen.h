#pragma once
// What the bot sees of the running scene, read from its node tree the way a
// child looks at the screen: each picture with its place in window pixels
// (y up), whether it is shown, and which buttons can be pressed.
#include <string>
#include <string_view>
#include <vector>

#include "eng/Engine.h"

struct Seen {
    std::string picture;              // the image's file name; "" for nodes without one
    eng::Rect box;                    // in window pixels
    bool shown = false;               // it and all its parents are visible, and it is not faded out
    const eng::Node* node = nullptr;  // identity only, valid while its scene runs

    eng::Vec2 center() const { return {box.getMidX(), box.getMidY()}; }
};

class Screen {
public:
    explicit Screen(const eng::Scene* scene);

    const std::vector<Seen>& all() const { return seen_; }
    // The first shown picture with exactly this name, or null.
    const Seen* find(std::string_view picture) const;
    // Every shown picture whose name starts with this prefix.
    std::vector<const Seen*> findAll(std::string_view prefix) const;
    // The first picture of this name, shown or not (a child remembers where things were).
    const Seen* findEvenHidden(std::string_view picture) const;
    bool shows(std::string_view picture) const { return find(picture) != nullptr; }

    // Buttons that take a touch now: shown, enabled items of shown, enabled menus.
    const std::vector<Seen>& buttons() const { return buttons_; }
    const Seen* button(std::string_view normalPicture) const;

    // 1..8 while a stage is on screen (its "scN_bg.png"), else 0.
    int stageNumber() const { return stage_; }
    // The stage on screen takes touches: its timer runs.
    bool stageTakesTouches() const { return stageTakesTouches_; }
    eng::Size window() const { return window_; }

private:
    void visit(const eng::Node* node, const eng::AffineTransform& parentToWorld, bool parentShown, bool inEnabledMenu);

    std::vector<Seen> seen_;
    std::vector<Seen> buttons_;
    int stage_ = 0;
    bool stageTakesTouches_ = false;
    eng::Size window_;
};
