/*
 * Expands JSON_ROW_DEFINE for boss_battle, the class declared in its header.
 */
#include "GameData/boss_battleObject.h"

#include "engine/base/Dictionary.h"

JSON_ROW_DEFINE(boss_battle)
