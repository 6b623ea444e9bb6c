/*
 * Expands JSON_ROW_DEFINE for role_title, which gives role_titleObject its out-of-line
 * definitions.
 */
#include "GameData/role_titleObject.h"

#include "engine/base/Dictionary.h"

JSON_ROW_DEFINE(role_title)
