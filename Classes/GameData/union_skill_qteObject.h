#pragma once
#include "GameData/JsonObject.h"

// The row of "union_skill_qte.json". Keys in declaration order.
#define union_skill_qte_KEYS(I, T, K) I(union_skill_qte, id) I(union_skill_qte, skill_type) I(union_skill_qte, qte)

JSON_ROW_CLASS_BEGIN(union_skill_qte)
JSON_ROW_CLASS_END(union_skill_qte)
