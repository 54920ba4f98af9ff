#pragma once
// A full-window node that can take touches, one at a time. It is registered
// with the touch dispatcher while it is enabled and in the running scene.
#include "eng/Node.h"
#include "eng/Touch.h"

namespace eng {

class Layer : public Node, public TouchHandler {
public:
    static RefPtr<Layer> create() { return createWithInit<Layer>(); }
    Layer();
    ~Layer() override;
    bool init() override;

    void setTouchEnabled(bool enabled);
    bool isTouchEnabled() const { return touchEnabled_; }
    void setTouchPriority(int priority);
    int getTouchPriority() const { return touchPriority_; }

    // Default: claim nothing.
    bool touchBegan(Touch*) override { return false; }

    void onEnter() override;
    void onExit() override;

    // The touch's location in this layer's space.
    Vec2 convertTouchToNodeSpace(const Touch* touch) const { return convertToNodeSpace(touch->location); }

private:
    void updateRegistration();
    bool touchEnabled_ = false;
    int touchPriority_ = 0;
    bool registered_ = false;
};

class Scene : public Node {
public:
    static RefPtr<Scene> create() { return createWithInit<Scene>(); }
    Scene();
    bool init() override;
};

}  // namespace eng
