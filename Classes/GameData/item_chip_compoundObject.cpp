/*
 * Completes item_chip_compoundObject: the generated row code, the setters for the two rows
 * attached after loading, and an ordering by chips held.
 */
#include "GameData/item_chip_compoundObject.h"

#include "engine/base/Dictionary.h"

JSON_ROW_DEFINE(item_chip_compound)

void item_chip_compoundObject::set_config(item_chipObject* config) {
    if (config_ != config) config_ = config;
}

void item_chip_compoundObject::set_card_config(card_typeObject* config) {
    if (card_config_ != config) card_config_ = config;
}

// Strict comparison: equal counts, or an object of another type, give false.
bool item_chip_compoundObject::sort_item_chip_count(lumen::Ref* a, lumen::Ref* b) {
    auto* x = dynamic_cast<item_chip_compoundObject*>(a);
    auto* y = dynamic_cast<item_chip_compoundObject*>(b);
    return x != nullptr && y != nullptr && x->get_item_chip_count() < y->get_item_chip_count();
}
