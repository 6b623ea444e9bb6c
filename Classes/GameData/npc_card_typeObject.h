#pragma once
#include "GameData/JsonObject.h"

// The row of "npc_card_type.json". Keys in declaration order.
#define npc_card_type_KEYS(I, T, K)                                                                         \
    I(npc_card_type, att)                                                                                   \
    I(npc_card_type, card_name) I(npc_card_type, common_attack_effect) I(npc_card_type, profession)         \
        I(npc_card_type, def) I(npc_card_type, quality) T(npc_card_type, image_file) I(npc_card_type, star) \
            I(npc_card_type, crit) I(npc_card_type, skill_probability) I(npc_card_type, avoid)              \
                I(npc_card_type, skill_type) I(npc_card_type, skill_level) I(npc_card_type, speed)          \
                    I(npc_card_type, id) I(npc_card_type, hp)

JSON_ROW_CLASS_BEGIN(npc_card_type)
JSON_ROW_CLASS_END(npc_card_type)
