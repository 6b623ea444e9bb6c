/*
 * Expands JSON_ROW_DEFINE for card_nature, whose keys its header lists.
 */
#include "GameData/card_natureObject.h"

#include "engine/base/Dictionary.h"

JSON_ROW_DEFINE(card_nature)
