/*
 * Expands JSON_ROW_DEFINE for role_skill_level, which gives role_skill_levelObject its out-of-line
 * definitions.
 */
#include "GameData/role_skill_levelObject.h"

#include "engine/base/Dictionary.h"

JSON_ROW_DEFINE(role_skill_level)
