/*
 * Wraps an effect picture in a node that flies to its destination in a straight line and then
 * removes itself, taking the picture along.
 */
#include "WarScene/FlyEffectManage.h"

#include "Util/TimeUtil.h"
#include "WarScene/FlyEffect.h"
#include "engine/actions/MoveTo.h"
#include "engine/actions/RemoveSelf.h"
#include "engine/actions/Sequence.h"

FlyEffectManage* FlyEffectManage::create_effect_name(const std::string& name) {
    FlyEffect* effect = FlyEffect::createCCBNodeAndAnmitionmanage(name, FlyEffect::kClass);
    if (effect == nullptr) return nullptr;
    FlyEffectManage* node = lumen::createNode<FlyEffectManage>();
    node->addChild(effect);
    return node;
}

void FlyEffectManage::onEnter() {
    lumen::Node::onEnter();
    // Start, destination and time are read once, here, so set them before adding the node.
    float seconds = TimeUtil::toSpeedForBetwennTwoPoints(position(), destination_, time_);
    runAction(lumen::Sequence::create({lumen::MoveTo::create(seconds, destination_), lumen::RemoveSelf::create()}));
}
