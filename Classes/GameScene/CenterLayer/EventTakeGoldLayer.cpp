#include "GameScene/CenterLayer/EventTakeGoldLayer.h"

EventTakeGoldLayer::~EventTakeGoldLayer() = default;

void EventTakeGoldLayer::on_blessing_click(lumen::Ref*, unsigned) { EventTabs::openBlessing(); }

lumen::SEL_Control EventTakeGoldLayer::resolveButtonHandler(lumen::Ref* target, const std::string& name) {
    LAYOUT_HANDLERS_OF(target);
    LAYOUT_HANDLER("on_blessing_click", EventTakeGoldLayer::on_blessing_click);
    return EventGamePage::resolveButtonHandler(target, name);
}
