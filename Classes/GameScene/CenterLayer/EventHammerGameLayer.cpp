/*
 * Adds the take gold and blessing tabs to the mini game page in EventGamePage, which itself
 * handles the plays left, the start and the close.
 */
#include "GameScene/CenterLayer/EventHammerGameLayer.h"

EventHammerGameLayer::~EventHammerGameLayer() = default;

void EventHammerGameLayer::on_takeGlod_click(lumen::Ref*, unsigned) { EventTabs::openTakeGold(); }

void EventHammerGameLayer::on_blessing_click(lumen::Ref*, unsigned) { EventTabs::openBlessing(); }

lumen::SEL_Control EventHammerGameLayer::resolveButtonHandler(lumen::Ref* target, const std::string& name) {
    LAYOUT_HANDLERS_OF(target);
    LAYOUT_HANDLER("on_takeGlod_click", EventHammerGameLayer::on_takeGlod_click);
    LAYOUT_HANDLER("on_blessing_click", EventHammerGameLayer::on_blessing_click);
    // The base resolves the start and close buttons, which would find no handler without this
    // call.
    return EventGamePage::resolveButtonHandler(target, name);
}
