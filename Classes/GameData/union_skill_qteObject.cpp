/*
 * Expands JSON_ROW_DEFINE for union_skill_qte, which gives union_skill_qteObject its out-of-line
 * definitions.
 */
#include "GameData/union_skill_qteObject.h"

#include "engine/base/Dictionary.h"

JSON_ROW_DEFINE(union_skill_qte)
