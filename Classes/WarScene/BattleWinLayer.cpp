/*
 * Plays the victory sound once the layout node has entered.
 */
#include "WarScene/BattleWinLayer.h"

#include "PlaySoundEffect.h"

void BattleWinLayer::onEnter() {
    LayoutNode::onEnter();
    PlaySoundEffect::playBattleWinSound();
}
