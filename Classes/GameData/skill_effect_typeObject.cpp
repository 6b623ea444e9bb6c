/*
 * Expands JSON_ROW_DEFINE for skill_effect_type, which gives skill_effect_typeObject its
 * out-of-line definitions.
 */
#include "GameData/skill_effect_typeObject.h"

#include "engine/base/Dictionary.h"

JSON_ROW_DEFINE(skill_effect_type)
