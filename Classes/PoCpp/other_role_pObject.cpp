/*
 * Builds a player entry from server text in two passes: DictionaryRecord takes the plain fields,
 * then the same text is parsed again for the cards under "4". Creation sets the card list
 * unconditionally, while a merge first checks that there is card text to read. The comparator
 * works apart from this, on records that are already filled.
 */
#include "PoCpp/other_role_pObject.h"

#include "PoCpp/other_role_card_pObject.h"
#include "Util/NodexJson.h"
#include "Util/ValueUtil.h"

void other_role_pObject::initWithJson(const std::string& text) {
    DictionaryRecord::initWithJson(text);
    set_other_role_card_list(read_cards(NodexJson::parserToKey(text, "4")));
}

void other_role_pObject::upgradeWithJson(const std::string& text) {
    DictionaryRecord::upgradeWithJson(text);
    std::string cards = NodexJson::parserToKey(text, "4");
    // Non-empty text replaces the whole list; cards are not merged one by one.
    if (!cards.empty()) set_other_role_card_list(read_cards(cards));
}

// Returns a new array with one record per element, in the order of the text, so no element is
// skipped.
lumen::Array* other_role_pObject::read_cards(const std::string& cards) {
    lumen::Array* elements = lumen::Array::create();
    NodexJson::parserToList(cards, elements);
    lumen::Array* list = lumen::Array::create();
    for (lumen::Ref* element : *elements) {
        // An element that is no object has no "card": its record reads 0.
        std::string card = NodexJson::parserToKey(ValueUtil::getStrForObject(element), "card");
        list->append(other_role_card_pObject::createFromJson(card));
    }
    return list;
}

// Both casts are unchecked, so the sorted array may hold only this type. The comparison is strict,
// as a sort needs: 30 goes before 12, and two equal values give false both ways round.
bool other_role_pObject::sort_rank_level(lumen::Ref* a, lumen::Ref* b) {
    auto* left = static_cast<other_role_pObject*>(a);
    auto* right = static_cast<other_role_pObject*>(b);
    return left->get_rank_value() > right->get_rank_value();
}
