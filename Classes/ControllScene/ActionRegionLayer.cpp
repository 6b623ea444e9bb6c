/*
 * Builds the guide's dimmed region and turns one touch in its hole into a notification. init_rect
 * lays four dimmers around the hole and adds the hand; onEnter starts the arming delay; after that
 * onTouchEnded checks the position and posts. armed_ and posted_ together limit it to a single
 * post.
 */
#include "ControllScene/ActionRegionLayer.h"

#include <algorithm>

#include "ControllScene/ArrowAction.h"
#include "NotificationNames.h"
#include "engine/base/Guard.h"
#include "engine/core/Engine.h"
#include "engine/scene/ColorLayer.h"

// Defined here, where ArrowAction is a complete type; the header only forward-declares it.
ActionRegionLayer::~ActionRegionLayer() = default;

ActionRegionLayer* ActionRegionLayer::create_rect(const lumen::Rect& rect) {
    auto* layer = new ActionRegionLayer();
    if (!layer->init_rect(rect.origin.x, rect.origin.y, rect.size.width, rect.size.height)) {
        // Nothing has been autoreleased at this point, so the creation count is given back here.
        layer->release();
        return nullptr;
    }
    layer->autorelease();
    return layer;
}

bool ActionRegionLayer::init_rect(float x, float y, float w, float h) {
    lumen::Engine* engine = lumen::Engine::current();
    LM_GUARD(engine != nullptr, false);
    if (!lumen::Layer::init()) return false;
    setTouchEnabled(true);
    setTouchMode(TouchMode::OneByOne);
    setTouchPriority(kTouchPriority);
    setSwallowsTouches(true);
    set_view_rect(lumen::Rect(x, y, w, h));

    const lumen::Size win = engine->director().winSize();
    // In a 320 x 480 window the hole (100, 200, 80, 40) gives a strip above at y 240, 240 high,
    // one below 200 high, and sides 100 and 140 wide. A zero hole makes this first strip cover the
    // whole window.
    addDimmer(0, y + h, win.width, win.height - (y + h));  // above the hole
    addDimmer(0, 0, win.width, y);                         // below it
    addDimmer(0, y, x, h);                                 // left of it
    addDimmer(x + w, y, win.width - (x + w), h);           // right of it

    if (w != 0 && h != 0) {
        arrow_ = ArrowAction::createHand();
        if (arrow_) {
            arrow_->setPosition(x + w / 2, y + h / 2);
            addChild(arrow_.get(), 1);
        }
    }
    return true;
}

// A hole that reaches past the window's edge leaves no room on that side:
// the dimmer there is empty rather than of a negative size.
void ActionRegionLayer::addDimmer(float x, float y, float w, float h) {
    lumen::ColorLayer* dimmer =
        lumen::ColorLayer::create(lumen::Color4B(0, 0, 0, kDimAlpha), std::max(w, 0.0f), std::max(h, 0.0f));
    dimmer->setPosition(x, y);
    addChild(dimmer);
}

void ActionRegionLayer::onEnter() {
    lumen::Layer::onEnter();
    scheduleOnce(timer_selector(ActionRegionLayer::armAfterDelay), kArmDelay);
}

void ActionRegionLayer::armAfterDelay(float) { action_next(); }

void ActionRegionLayer::action_next() { armed_ = true; }

bool ActionRegionLayer::onTouchBegan(lumen::Touch*) { return true; }

void ActionRegionLayer::onTouchEnded(lumen::Touch* touch) {
    if (!armed_ || posted_ || touch == nullptr) return;
    if (!takesTouchAt(touch->location())) return;
    // Set before the post, so an observer that leads back here cannot cause a second one.
    posted_ = true;
    lumen::Engine::current()->notifications().post(Action_Region_Click);
}

bool ActionRegionLayer::takesTouchAt(lumen::Point world) const {
    const lumen::Rect& hole = get_view_rect();
    if (hole.size.width == 0 || hole.size.height == 0) return true;
    return hole.contains(world);
}
