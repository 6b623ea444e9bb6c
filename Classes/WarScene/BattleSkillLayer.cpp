/*
 * Checks a flag on each update and sends the launch when it is set.
 */
#include "WarScene/BattleSkillLayer.h"

#include "Protocol/ActionManage.h"

bool BattleSkillLayer::init() {
    if (!lumen::Layer::init()) return false;
    schedule(timer_selector(BattleSkillLayer::update));
    return true;
}

void BattleSkillLayer::update(float) {
    if (!pending_) return;
    // Uses asked for between two updates share one launch.
    pending_ = false;
    ActionManage::shareManager()->action_send_logic_battle_launch_skill(battle_id_, kUnionSkill);
}
