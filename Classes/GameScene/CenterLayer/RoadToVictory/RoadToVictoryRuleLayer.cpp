/*
 * Connects the layout's back button name to a handler that detaches the layer; a name it does not
 * know resolves to null.
 */
#include "GameScene/CenterLayer/RoadToVictory/RoadToVictoryRuleLayer.h"

RoadToVictoryRuleLayer::~RoadToVictoryRuleLayer() = default;

void RoadToVictoryRuleLayer::on_back_click(lumen::Ref*, unsigned) { detach(true); }

lumen::SEL_Control RoadToVictoryRuleLayer::resolveButtonHandler(lumen::Ref* target, const std::string& name) {
    LAYOUT_HANDLERS_OF(target);
    LAYOUT_HANDLER("on_back_click", RoadToVictoryRuleLayer::on_back_click);
    return nullptr;
}
