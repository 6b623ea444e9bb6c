/*
 * Expands JSON_ROW_DEFINE for role_name, a row of an id and a text entry.
 */
#include "GameData/role_nameObject.h"

#include "engine/base/Dictionary.h"

JSON_ROW_DEFINE(role_name)
