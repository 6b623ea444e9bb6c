#pragma once
// The gold-catching game's page of the events area: the plays left today
// and the start button, with tabs to the blessing and the hammer game.
#include <string>

#include "GameScene/CenterLayer/EventGamePage.h"
#include "GameScene/CenterLayer/GameTakeGold.h"

class EventTakeGoldLayer : public EventGamePage<EventTakeGoldLayer, GameTakeGold> {
public:
    static constexpr const char* kFile = "EventTakeGoldLayer";

    LAYOUT_CREATE(EventTakeGoldLayer)

    void on_blessing_click(lumen::Ref*, unsigned);
    void on_hammer_click(lumen::Ref*, unsigned);

    lumen::SEL_Control resolveButtonHandler(lumen::Ref* target, const std::string& name) override;

protected:
    ~EventTakeGoldLayer() override;
};
LAYOUT_LOADER(EventTakeGoldLayer)
LAYOUT_REGISTER(EventTakeGoldLayer, "EventTakeGoldLayer", "EventTakeGoldLayer", createCCBNodeAndAnmitionmanage)
