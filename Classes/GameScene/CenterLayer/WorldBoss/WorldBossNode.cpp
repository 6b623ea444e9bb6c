/*
 * Each tap builds a new world-boss page from its layout and hands it to the shared game layer at
 * kPageZ; resolveButtonHandler ties the layout's click name to that action.
 */
#include "GameScene/CenterLayer/WorldBoss/WorldBossNode.h"

#include "GameLayer.h"
#include "GameScene/CenterLayer/WorldBoss/WorldBossLayer.h"

WorldBossNode::~WorldBossNode() = default;

void WorldBossNode::on_select_click(lumen::Ref*, unsigned) {
    GameLayer* game = GameLayer::shareScene();
    LM_GUARD(game != nullptr);
    WorldBossLayer* page = WorldBossLayer::createCCBNodeAndAnmitionmanage(WorldBossLayer::kFile, WorldBossLayer::kFile);
    LM_GUARD(page != nullptr);
    game->replayerLayer(page, kPageZ);
}

lumen::SEL_Control WorldBossNode::resolveButtonHandler(lumen::Ref* target, const std::string& name) {
    LAYOUT_HANDLERS_OF(target);
    LAYOUT_HANDLER("on_select_click", WorldBossNode::on_select_click);
    return nullptr;
}
