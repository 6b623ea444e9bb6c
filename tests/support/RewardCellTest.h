/*
 * Reads a reward cell into a plain value that tests can compare and print. viewOf() takes the two
 * labels first, then checks that the icon holder and the cell's own currentIcon() agree, and last
 * asks the icon's class for its id and count.
 */
#pragma once
#include <ostream>
#include <string>

#include "GameScene/CenterLayer/RewardOther.h"
#include "GameScene/DropShowViewCell.h"
#include "WarScene/RewardCard.h"
#include "WarScene/RewardEquip.h"
#include "WarScene/RewardItem.h"
#include "WarScene/RewardPiece.h"
#include "support/DropEntries.h"
#include "support/PackagedAssetsTest.h"

// What a reward cell shows: its icon (kind, the id or type it shows, its
// count), the amount label and the name label.
struct CellView {
    // Also tells when no icon could be read, in which case kind and count are both -1.
    std::string icon;
    int kind;
    int count;
    std::string number;
    std::string name;
    bool operator==(const CellView& o) const {
        return icon == o.icon && kind == o.kind && count == o.count && number == o.number && name == o.name;
    }
};
inline std::ostream& operator<<(std::ostream& out, const CellView& v) {
    // A card 12 with count 3 and the labels "x3" and "Knight" prints as: card 12 x3 [x3] [Knight].
    return out << v.icon << " " << v.kind << " x" << v.count << " [" << v.number << "] [" << v.name << "]";
}

// The packaged reward popup and its cells, read as the player sees them.
class RewardCellTest : public PackagedAssetsTest {
protected:
    static CellView viewOf(DropShowViewCell* c) {
        CellView v{"none", -1, -1, textOf(c, "number_ttf"), textOf(c, "m_pName")};
        lumen::Node* holder = findMember(c, "icon_node");
        // An empty holder means "none" only when the cell reports no icon either. A missing
        // holder, or an icon the cell knows but the holder lacks, falls to the mismatch below.
        if (holder != nullptr && holder->childCount() == 0 && c->currentIcon() == nullptr) return v;
        if (holder == nullptr || holder->childCount() != 1 || holder->children()[0] != c->currentIcon()) {
            v.icon = "icon not alone in its holder";
            return v;
        }
        lumen::Node* icon = c->currentIcon();
        // An icon of none of the classes tried from here on keeps "none", -1 and -1, the same view
        // as an empty cell.
        if (auto* i = dynamic_cast<RewardCard*>(icon))
            v = {"card", i->get_card_id(), i->get_card_count(), v.number, v.name};
        if (auto* i = dynamic_cast<RewardItem*>(icon))
            v = {"item", i->get_item_id(), i->get_item_cout(), v.number, v.name};
        if (auto* i = dynamic_cast<RewardPiece*>(icon))
            v = {"piece", i->get_item_id(), i->get_item_cout(), v.number, v.name};
        if (auto* i = dynamic_cast<RewardEquip*>(icon)) {
            v = {"equip", i->get_equip_id(), i->get_equip_cout(), v.number, v.name};
        }
        if (auto* i = dynamic_cast<RewardOther*>(icon)) {
            // Any reward type other than kRewardTypeDrop reads as "task kind".
            v = {i->getRewardType() == kRewardTypeDrop ? "drop kind" : "task kind", i->get_type(), i->get_count(),
                 v.number, v.name};
        }
        return v;
    }
};
