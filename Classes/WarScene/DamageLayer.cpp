/*
 * Keeps the digit sheet loaded from init to destruction, and turns a hit into a self-animating
 * child node.
 */
#include "WarScene/DamageLayer.h"

#include "engine/core/Engine.h"

bool DamageLayer::init() {
    if (!lumen::Layer::init()) return false;
    lumen::Engine::current()->frames().loadSheet(kSheet);
    return true;
}

DamageLayer::~DamageLayer() { lumen::Engine::current()->frames().unloadSheet(kSheet); }

void DamageLayer::action_damage_num(DamageType type, lumen::Point point, int value, int) {
    NewDamageNode* number = NewDamageNode::create_nomal_attack(type, value);
    // Starts invisible at zero scale; action_animition, called last, grows it in place.
    number->setScale(0);
    number->setPosition(point);
    addChild(number);
    number->action_animition();
}
