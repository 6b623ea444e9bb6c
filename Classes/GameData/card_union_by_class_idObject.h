/*
 * Declares the card_union_by_class_id row class from a list of five keys.
 */
#pragma once
#include "GameData/JsonObject.h"

// The row of "card_union_by_class_id.json". Keys in declaration order.
#define card_union_by_class_id_KEYS(I, T, K)                                                                         \
    I(card_union_by_class_id, union_id_2)                                                                            \
    K(card_union_by_class_id, id, "id ") I(card_union_by_class_id, union_id_3) I(card_union_by_class_id, union_id_1) \
        I(card_union_by_class_id, union_id_4)

// id goes to K with the text "id ", whose trailing space is part of the string; trimming it would
// name another JSON key.
JSON_ROW_CLASS_BEGIN(card_union_by_class_id)
JSON_ROW_CLASS_END(card_union_by_class_id)
