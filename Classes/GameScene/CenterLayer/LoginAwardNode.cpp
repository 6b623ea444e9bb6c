/*
 * Handles the home page's login-award button by creating the award page, choosing its chain and
 * handing it to the game layer.
 */
#include "GameScene/CenterLayer/LoginAwardNode.h"

#include "GameLayer.h"
#include "GameScene/CenterLayer/TaskContinueLoginLayer.h"

LoginAwardNode::~LoginAwardNode() = default;

void LoginAwardNode::on_select_click(lumen::Ref*, unsigned) {
    GameLayer* game = GameLayer::shareScene();
    LM_GUARD(game != nullptr);
    TaskContinueLoginLayer* page = TaskContinueLoginLayer::createCCBNodeAndAnmitionmanage(
        TaskContinueLoginLayer::kFile, TaskContinueLoginLayer::kFile);
    LM_GUARD(page != nullptr);
    // The chain is set before the page is handed over, so it is already in place when the page
    // enters the stage.
    page->set_task_type(TaskContinueLoginLayer::kContinuousChain);
    game->replayerLayer(page, TaskContinueLoginLayer::kPageZ);
}

lumen::SEL_Control LoginAwardNode::resolveButtonHandler(lumen::Ref* target, const std::string& name) {
    LAYOUT_HANDLERS_OF(target);
    LAYOUT_HANDLER("on_select_click", LoginAwardNode::on_select_click);
    return nullptr;
}
