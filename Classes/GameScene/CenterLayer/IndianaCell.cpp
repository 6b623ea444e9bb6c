/*
 * Supplies the snatch row's two variable parts: starting the robbery of the row's rival and
 * deciding whether a card slot shows a portrait.
 */
#include "GameScene/CenterLayer/IndianaCell.h"

#include "Logic/IndianaLogic.h"

IndianaCell::~IndianaCell() = default;

void IndianaCell::launch(const other_role_pObject& role) {
    IndianaLogic::share()->action_battle_rob(role.get_id(), role.get_rob_type(), curr_rob_type_);
}

bool IndianaCell::cardShown(const other_role_card_pObject& card) const { return card.get_card_type_id() > 0; }
