/*
 * Supplies the definitions behind the battle_copy row class through JSON_ROW_DEFINE.
 */
#include "GameData/battle_copyObject.h"

#include "engine/base/Dictionary.h"

JSON_ROW_DEFINE(battle_copy)
