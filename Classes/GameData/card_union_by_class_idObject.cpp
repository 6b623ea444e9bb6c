/*
 * Expands JSON_ROW_DEFINE for card_union_by_class_id, including its specially keyed id.
 */
#include "GameData/card_union_by_class_idObject.h"

#include "engine/base/Dictionary.h"

JSON_ROW_DEFINE(card_union_by_class_id)
