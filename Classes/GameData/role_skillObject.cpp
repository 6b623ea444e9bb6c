/*
 * Expands JSON_ROW_DEFINE for role_skill, which gives role_skillObject its out-of-line
 * definitions.
 */
#include "GameData/role_skillObject.h"

#include "engine/base/Dictionary.h"

JSON_ROW_DEFINE(role_skill)
