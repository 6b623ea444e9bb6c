/*
 * Expands JSON_ROW_DEFINE for create_role_card, a row of three keys.
 */
#include "GameData/create_role_cardObject.h"

#include "engine/base/Dictionary.h"

JSON_ROW_DEFINE(create_role_card)
