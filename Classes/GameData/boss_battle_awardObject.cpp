/*
 * Supplies the definitions of the boss_battle_award row class through JSON_ROW_DEFINE.
 */
#include "GameData/boss_battle_awardObject.h"

#include "engine/base/Dictionary.h"

JSON_ROW_DEFINE(boss_battle_award)
