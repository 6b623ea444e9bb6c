/*
 * Turns the touches sent to a button into control events and hands them to its handlers. A touch
 * is claimed in onTouchBegan, which sets inside_; later moves compare with that flag to tell
 * crossing the edge from staying on one side. Release and cancel clear the flags, and every event
 * goes out through fire.
 */
#include "engine/ui/Button.h"

#include <cstdio>

#include "engine/base/Guard.h"
#include "engine/base/RefGuard.h"
#include "engine/core/Engine.h"

namespace lumen {

Button::Button() { setAnchor(Point(0.5f, 0.5f)); }

Button* Button::create(const std::string& title, NinePatch* normal, NinePatch* highlighted) {
    Button* button = createNode<Button>();
    button->setTitle(title);
    // The normal patch also sets the button's size; the highlighted one never does.
    if (normal != nullptr) {
        button->setBackground(State::Normal, normal);
        button->setPreferredSize(normal->preferredSize());
    }
    if (highlighted != nullptr) button->setBackground(State::Highlighted, highlighted);
    return button;
}

void Button::addHandler(Ref* target, SEL_Control selector, unsigned events, const std::string& name) {
    LM_GUARD(target != nullptr && selector != nullptr);
    handlers_.push_back(Handler{target, selector, events, name});
}

std::vector<std::string> Button::handlerNames() const {
    std::vector<std::string> names;
    for (const auto& h : handlers_) names.push_back(h.name);
    return names;
}

void Button::fire(unsigned event) {
    // A handler may drop the last outside reference to this button, which is still passed as
    // sender to the handlers after it.
    RefGuard keepSelf(this);
    // A handler added during the round is first called at the next event.
    std::vector<Handler> snapshot = handlers_;  // a handler may change the list
    for (const auto& h : snapshot) {
        // A mask of 96 (kUpInside and kUpOutside) matches event 32 but not event 1.
        if ((h.events & event) == 0) continue;
        RefGuard keep(h.target);
        (h.target->*h.selector)(this, event);
    }
}

NinePatch* Button::background(State state) const {
    return state == State::Normal ? normal_.get() : highlightedBg_.get();
}

void Button::setBackground(State state, NinePatch* patch) {
    if (state == State::Normal) {
        normal_ = patch;
    } else {
        highlightedBg_ = patch;
    }
}

bool Button::takesTouchAt(Point world) const {
    if (!enabled_ || !touchEnabled_ || !onStage()) return false;
    // The walk starts at the button itself, so its own visibility is checked here too.
    for (const Node* n = this; n != nullptr; n = n->parent()) {
        if (!n->visible()) return false;
        auto* button = dynamic_cast<const Button*>(n);
        if (button != nullptr && !button->enabled_) return false;
    }
    return worldBounds().contains(world);
}

void Button::registerInput() {
    if (Engine* engine = Engine::current()) engine->touches().addTargeted(this, this, 0, zoom_);
}

bool Button::onTouchBegan(Touch* touch) {
    if (!takesTouchAt(touch->location())) return false;
    highlighted_ = true;
    inside_ = true;
    fire(kTouchDown);
    return true;
}

void Button::onTouchMoved(Touch* touch) {
    if (!enabled_ || !visible()) return;
    bool inside = worldBounds().contains(touch->location());
    // Crossing the edge fires two events: leaving gives kDragExit, then kDragOutside. A move that
    // stays inside gives kDragInside alone.
    if (inside != inside_) fire(inside ? kDragEnter : kDragExit);
    inside_ = inside;
    highlighted_ = inside;
    fire(inside ? kDragInside : kDragOutside);
}

void Button::onTouchEnded(Touch* touch) {
    // Cleared before the enabled check, so a button disabled during the touch still loses its
    // highlight, though it fires no release event.
    highlighted_ = false;
    inside_ = false;
    if (!enabled_) return;
    fire(worldBounds().contains(touch->location()) ? kUpInside : kUpOutside);
}

void Button::onTouchCancelled(Touch*) {
    highlighted_ = false;
    inside_ = false;
    fire(kTouchCancel);
}

std::string Button::describe() const {
    std::string text = "title=\"" + title_ + "\"";
    if (!enabled_) text += " disabled";
    for (const auto& h : handlers_) {
        if (!h.name.empty()) text += " handler=" + h.name;
    }
    return text;
}

}  // namespace lumen
