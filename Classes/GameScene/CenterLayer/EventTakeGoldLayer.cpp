/*
 * Routes the page's two tab buttons to EventTabs, which puts the chosen page in.
 */
#include "GameScene/CenterLayer/EventTakeGoldLayer.h"

EventTakeGoldLayer::~EventTakeGoldLayer() = default;

void EventTakeGoldLayer::on_blessing_click(lumen::Ref*, unsigned) { EventTabs::openBlessing(); }

void EventTakeGoldLayer::on_hammer_click(lumen::Ref*, unsigned) { EventTabs::openHammer(); }

lumen::SEL_Control EventTakeGoldLayer::resolveButtonHandler(lumen::Ref* target, const std::string& name) {
    LAYOUT_HANDLERS_OF(target);
    LAYOUT_HANDLER("on_blessing_click", EventTakeGoldLayer::on_blessing_click);
    LAYOUT_HANDLER("on_hammer_click", EventTakeGoldLayer::on_hammer_click);
    // Names that match neither tab go on to the base page; returning null here would cut off the
    // buttons it resolves.
    return EventGamePage::resolveButtonHandler(target, name);
}
