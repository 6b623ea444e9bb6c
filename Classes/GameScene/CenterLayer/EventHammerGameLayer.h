#pragma once
// The hammer game's page of the events area: the plays left today and the
// start button, with tabs to the gold-catching game and the blessing.
#include <string>

#include "GameScene/CenterLayer/EventGamePage.h"
#include "GameScene/CenterLayer/MiniGameHammer.h"

class EventHammerGameLayer : public EventGamePage<EventHammerGameLayer, MiniGameHammer> {
public:
    static constexpr const char* kFile = "EventHammerGameLayer";

    LAYOUT_CREATE(EventHammerGameLayer)

    void on_takeGlod_click(lumen::Ref*, unsigned);
    void on_blessing_click(lumen::Ref*, unsigned);

    lumen::SEL_Control resolveButtonHandler(lumen::Ref* target, const std::string& name) override;

protected:
    ~EventHammerGameLayer() override;
};
LAYOUT_LOADER(EventHammerGameLayer)
LAYOUT_REGISTER(EventHammerGameLayer, "EventHammerGameLayer", "EventHammerGameLayer", createCCBNodeAndAnmitionmanage)
