/*
 * Opens the road-to-victory page from a select button: the click builds the page and hands it to
 * the shared GameLayer at kHomeZ.
 */
#include "GameScene/CenterLayer/RoadToVictory/RoadToVictoryNode.h"

#include "GameLayer.h"
#include "GameScene/CenterLayer/RoadToVictory/RoadToVictoryLayer.h"

RoadToVictoryNode::~RoadToVictoryNode() = default;

void RoadToVictoryNode::on_select_click(lumen::Ref*, unsigned) {
    GameLayer* game = GameLayer::shareScene();
    LM_GUARD(game != nullptr);
    RoadToVictoryLayer* page =
        RoadToVictoryLayer::createCCBNodeAndAnmitionmanage(RoadToVictoryLayer::kFile, RoadToVictoryLayer::kFile);
    // A page that cannot be built ends the click here, before replayerLayer is called, so the
    // present layer stays.
    LM_GUARD(page != nullptr);
    game->replayerLayer(page, GameLayer::kHomeZ);
}

lumen::SEL_Control RoadToVictoryNode::resolveButtonHandler(lumen::Ref* target, const std::string& name) {
    LAYOUT_HANDLERS_OF(target);
    LAYOUT_HANDLER("on_select_click", RoadToVictoryNode::on_select_click);
    return nullptr;
}
