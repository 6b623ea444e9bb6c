#pragma once
#include <string>

#include "BanPenetrateTouchLayer.h"
#include "LayoutNode.h"

// The road's rules over its page; the texts are the layout's own. It
// swallows the touches below it until its back button removes it.
class RoadToVictoryRuleLayer : public LayoutNode<RoadToVictoryRuleLayer, BanPenetrateTouchLayer> {
public:
    static constexpr const char* kFile = "RoadToVictoryRuleLayer";

    LAYOUT_CREATE(RoadToVictoryRuleLayer)

    void on_back_click(lumen::Ref* sender, unsigned event);

    lumen::SEL_Control resolveButtonHandler(lumen::Ref* target, const std::string& name) override;

protected:
    ~RoadToVictoryRuleLayer() override;
};
LAYOUT_LOADER(RoadToVictoryRuleLayer)
LAYOUT_REGISTER(RoadToVictoryRuleLayer, "RoadToVictoryRuleLayer", "RoadToVictoryRuleLayer",
                createCCBNodeAndAnmitionmanage)
