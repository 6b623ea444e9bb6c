/*
 * Keeps a layer's touch and key registrations in step with its settings. Each setter ignores an
 * unchanged value, stores a new one and, if the layer is on the stage, updates the registration at
 * once. Off the stage the value is only stored, and registerInput reads it when the node enters.
 */
#include "engine/scene/Layer.h"

#include "engine/core/Engine.h"

namespace lumen {

Layer::Layer() {
    // The centre anchor stays the pivot for scaling and rotation; it just no longer shifts the
    // position.
    setIgnoresAnchorForPosition(true);
    setAnchor(Point(0.5f, 0.5f));
    if (Engine* engine = Engine::current()) setContentSize(engine->director().winSize());
}

Layer* Layer::create() { return createNode<Layer>(); }

void Layer::registerWithTouchDispatcher() {
    TouchDispatcher& touches = Engine::current()->touches();
    if (touchMode_ == TouchMode::OneByOne) {
        touches.addTargeted(this, this, touchPriority_, swallows_);
    } else {
        touches.addStandard(this, this, touchPriority_);
    }
}

void Layer::registerInput() {
    if (Engine::current() == nullptr) return;
    if (touchEnabled_) registerWithTouchDispatcher();
    if (keypadEnabled_) Engine::current()->keypad().add(this, this);
}

void Layer::reregister() {
    if (!onStage() || Engine::current() == nullptr) return;
    // Removing first keeps a new mode or priority from being registered beside the old one. When
    // touch has just been turned off, the removal is all that is needed.
    Engine::current()->touches().remove(this);
    if (touchEnabled_) registerWithTouchDispatcher();
}

void Layer::setTouchEnabled(bool on) {
    if (touchEnabled_ == on) return;
    touchEnabled_ = on;
    reregister();
}

void Layer::setTouchMode(TouchMode mode) {
    if (touchMode_ == mode) return;
    touchMode_ = mode;
    reregister();
}

void Layer::setTouchPriority(int priority) {
    if (touchPriority_ == priority) return;
    touchPriority_ = priority;
    reregister();
}

void Layer::setSwallowsTouches(bool on) {
    if (swallows_ == on) return;
    swallows_ = on;
    reregister();
}

void Layer::setKeypadEnabled(bool on) {
    if (keypadEnabled_ == on) return;
    keypadEnabled_ = on;
    if (!onStage() || Engine::current() == nullptr) return;
    if (on) {
        Engine::current()->keypad().add(this, this);
    } else {
        Engine::current()->keypad().remove(this);
    }
}

}  // namespace lumen
