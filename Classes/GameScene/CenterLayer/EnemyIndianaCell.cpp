#include "GameScene/CenterLayer/EnemyIndianaCell.h"

#include "Logic/IndianaLogic.h"

namespace {

// A revenge names no rob type and goes out under the first tab.
constexpr int kRevengeRob = 0;
constexpr int kRevengeType = 1;

}  // namespace

EnemyIndianaCell::~EnemyIndianaCell() = default;

void EnemyIndianaCell::launch(const other_role_pObject& role) {
    IndianaLogic::share()->action_battle_rob(role.get_id(), kRevengeRob, kRevengeType);
}

bool EnemyIndianaCell::cardShown(const other_role_card_pObject& card) const { return card.get_card_id() > 0; }
