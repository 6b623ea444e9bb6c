/*
 * Adds the defeat sound to the base class's entry, which runs first.
 */
#include "WarScene/BattleLoseLayer.h"

#include "PlaySoundEffect.h"

void BattleLoseLayer::onEnter() {
    LayoutNode::onEnter();
    PlaySoundEffect::playBattleLoseSound();
}
