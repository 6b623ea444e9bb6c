#include "WarScene/BattlefeildCardLayer.h"

void BattlefeildCardLayer::deployment_team(AttackBattleObject* attack, DefenderBattleObject* defender, float) {
    attack_ = attack;
    defender_ = defender;
}

void BattlefeildCardLayer::show_card_action(BattlePushData* action) { action_ = action; }

void BattlefeildCardLayer::clear_node() {
    attack_ = nullptr;
    defender_ = nullptr;
    action_ = nullptr;
}
