#pragma once
#include "GameScene/CenterLayer/E_RewardType.h"

class drop_objectObject;

namespace lumen {
class Node;
}

// The reward icon of a drop object, chosen by its drop type: 20 a card,
// 30 an item, 40 a card piece, 50 an equipment piece, and 1 to 5 a currency
// or counter in the drop numbering. The icon shows the object's type and
// count; the tappable ones swallow their touches as asked and open their
// tip on `tipParent` when one is given.
class DropRewardIcon {
public:
    static constexpr int kCard = 20;
    static constexpr int kItem = 30;
    static constexpr int kPiece = 40;
    static constexpr int kEquip = 50;
    static constexpr int kFirstOther = 1;
    static constexpr int kLastOther = 5;

    // A new icon, not yet on the stage; null for a drop type of no icon (or
    // no drop object).
    static lumen::Node* create(drop_objectObject* drop, bool swallow, lumen::Node* tipParent);
    // The same for a drop type, object type and count given on their own
    // (a task's card or item award shows as the drop of that card or item).
    static lumen::Node* create(int dropType, int objectType, int count, bool swallow, lumen::Node* tipParent);
    // A currency or counter icon of a kind in a numbering; a kind outside
    // it keeps the icon as laid out and shows its count. Null when the
    // layout cannot be read.
    static lumen::Node* createOther(E_RewardType numbering, int kind, int count);
};
