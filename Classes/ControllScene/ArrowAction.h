#pragma once
#include <string>

#include "LayoutNode.h"
#include "engine/scene/Layer.h"

// The guide's pointing hand: its layout's "Default Timeline" moves the hand
// towards the spot the layer stands on, and plays again each time a
// timeline ends, so the hand keeps moving while it is shown.
class ArrowAction : public LayoutNode<ArrowAction, lumen::Layer> {
public:
    LAYOUT_CREATE(ArrowAction)
    // The layout file and the class it is read as.
    static ArrowAction* createHand();
    void onTimelineDone(const std::string& name) override;

    static constexpr const char* kLoopTimeline = "Default Timeline";

protected:
    ~ArrowAction() override = default;
};
LAYOUT_LOADER(ArrowAction)
LAYOUT_REGISTER(ArrowAction, "anjianshoushi", "ArrowAction", createCCBNodeAndAnmitionmanage)
