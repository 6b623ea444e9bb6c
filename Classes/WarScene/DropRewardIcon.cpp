/*
 * Builds the icon node for a dropped reward, picking its class and layout by the drop's type.
 * Cards, items, pieces and equipment go through one template that sets id, count, touch and tip;
 * the remaining types in range share RewardOther. Callers must handle null, which stands for no
 * drop, an unknown type or a layout that failed to load.
 */
#include "WarScene/DropRewardIcon.h"

#include "GameData/drop_objectObject.h"
#include "GameScene/CenterLayer/RewardOther.h"
#include "WarScene/RewardCard.h"
#include "WarScene/RewardEquip.h"
#include "WarScene/RewardItem.h"
#include "WarScene/RewardPiece.h"

namespace {

// A tappable icon from its layout file, given the kind and count, its
// touch and its tip before it enters the stage.
template <class Icon>
lumen::Node* tappable(const char* file, void (Icon::*setId)(int), void (Icon::*setCount)(int), int object, int count,
                      bool swallow, lumen::Node* tipParent) {
    // Icon is deduced from the two setter pointers, so both must be declared in the icon's own
    // class: an inherited setter would deduce the base class and build that instead.
    Icon* icon = Icon::createCCBNodeAndAnmitionmanage(file, file);
    if (icon == nullptr) return nullptr;
    (icon->*setId)(object);
    (icon->*setCount)(count);
    icon->setSwallow(swallow);
    // A null tipParent leaves the icon without a tip.
    if (tipParent != nullptr) icon->showTip(tipParent);
    return icon;
}

}  // namespace

lumen::Node* DropRewardIcon::create(drop_objectObject* drop, bool swallow, lumen::Node* tipParent) {
    if (drop == nullptr) return nullptr;
    return create(drop->getdrop_object_drop_type(), drop->getdrop_object_object_type(),
                  drop->getdrop_object_object_count(), swallow, tipParent);
}

lumen::Node* DropRewardIcon::create(int type, int object, int count, bool swallow, lumen::Node* tipParent) {
    switch (type) {
        case kCard:
            return tappable("RewardCard", &RewardCard::set_card_id, &RewardCard::set_card_count, object, count, swallow,
                            tipParent);
        case kItem:
            return tappable("RewardItem", &RewardItem::set_item_id, &RewardItem::set_item_cout, object, count, swallow,
                            tipParent);
        case kPiece:
            // Pieces and equipment reuse the item layout; the class alone tells them apart.
            return tappable("RewardItem", &RewardPiece::set_item_id, &RewardPiece::set_item_cout, object, count,
                            swallow, tipParent);
        case kEquip:
            return tappable("RewardItem", &RewardEquip::set_equip_id, &RewardEquip::set_equip_cout, object, count,
                            swallow, tipParent);
        default: break;
    }
    // Both bounds are inclusive, and a type outside them gives null.
    if (type < kFirstOther || type > kLastOther) return nullptr;
    // The object id, swallow and tipParent are dropped here: these icons get just a kind and a
    // count.
    return createOther(kRewardTypeDrop, type, count);
}

// The numbering is set before the kind, as it says which reward table the kind belongs to.
lumen::Node* DropRewardIcon::createOther(E_RewardType numbering, int kind, int count) {
    RewardOther* icon = RewardOther::createCCBNodeAndAnmitionmanage("RewardOther", "RewardOther");
    if (icon == nullptr) return nullptr;
    icon->setRewardType(numbering);
    icon->set_type(kind);
    icon->set_count(count);
    return icon;
}
