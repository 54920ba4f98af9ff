/*
 * Ties a layer's touch handling to its time on stage: it is registered with the dispatcher while
 * touch is enabled and the layer is running. registered_ remembers which state holds, so that
 * repeated calls neither add nor remove the handler twice.
 */
#include "eng/Layer.h"

#include "eng/Director.h"

namespace eng {

namespace {
TouchDispatcher& dispatcher() { return Director::instance().getTouchDispatcher(); }
}  // namespace

Layer::Layer() {
    setAnchorPoint({0.5f, 0.5f});
    setIgnoreAnchorPointForPosition(true);
}

Layer::~Layer() {
    // The dispatcher was given this object's address, which must not outlive the object.
    if (registered_) dispatcher().removeHandler(this);
}

bool Layer::init() {
    setContentSize(Director::instance().getWinSize());
    return true;
}

void Layer::setTouchEnabled(bool enabled) {
    touchEnabled_ = enabled;
    updateRegistration();
}

void Layer::setTouchPriority(int priority) {
    touchPriority_ = priority;
    // An unregistered layer just stores the priority; the next addHandler() call passes it on.
    if (registered_) dispatcher().setPriority(this, priority);
}

void Layer::updateRegistration() {
    bool wanted = touchEnabled_ && isRunning();
    if (wanted && !registered_) dispatcher().addHandler(this, touchPriority_);
    if (!wanted && registered_) dispatcher().removeHandler(this);
    registered_ = wanted;
}

void Layer::onEnter() {
    // A layer registers before its children, so at equal priority it is served first.
    if (touchEnabled_ && !registered_) {
        dispatcher().addHandler(this, touchPriority_);
        registered_ = true;
    }
    Node::onEnter();
}

void Layer::onExit() {
    // Has to come first: updateRegistration() removes the handler only once isRunning() is false.
    Node::onExit();
    updateRegistration();
}

Scene::Scene() {
    setAnchorPoint({0.5f, 0.5f});
    setIgnoreAnchorPointForPosition(true);
}

bool Scene::init() {
    setContentSize(Director::instance().getWinSize());
    return true;
}

}  // namespace eng
