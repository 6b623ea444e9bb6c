/*
 * Expands JSON_ROW_DEFINE for role_exp, which gives role_expObject its out-of-line definitions.
 */
#include "GameData/role_expObject.h"

#include "engine/base/Dictionary.h"

JSON_ROW_DEFINE(role_exp)
