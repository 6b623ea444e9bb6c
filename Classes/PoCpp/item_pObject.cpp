/*
 * Loads the item row by item_type once the base has read the values.
 */
#include "PoCpp/item_pObject.h"

#include "GameData/LoadConfig.h"

void item_pObject::deriveRows() { set_item_config(LoadConfig::load_item_config(get_item_type())); }

void item_pObject::initWithJson(const std::string& text) {
    // Returning here skips the row lookup too.
    if (text.empty()) return;
    MemberRecord::initWithJson(text);
}
