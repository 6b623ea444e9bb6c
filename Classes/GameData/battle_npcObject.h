#pragma once
#include "GameData/JsonObject.h"

// The row of "battle_npc.json". Keys in declaration order.
#define battle_npc_KEYS(I, T, K) \
    I(battle_npc, award_role_exp) I(battle_npc, id) I(battle_npc, award_card_exp) I(battle_npc, drop_id)

JSON_ROW_CLASS_BEGIN(battle_npc)
JSON_ROW_CLASS_END(battle_npc)
