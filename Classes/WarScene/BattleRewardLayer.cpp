/*
 * Replaces the reward screen as soon as a touch begins, without waiting for its release.
 */
#include "WarScene/BattleRewardLayer.h"

#include "GameLayer.h"
#include "MainScene.h"
#include "engine/base/Guard.h"

bool BattleRewardLayer::onTouchBegan(lumen::Touch*) {
    MainScene* scene = MainScene::shareScene();
    // With no main scene the touch is still claimed.
    LM_GUARD(scene != nullptr, true);
    scene->replayerLayer(GameLayer::create());
    return true;
}
