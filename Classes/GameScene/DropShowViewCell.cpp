/*
 * Turns one reward entry into an icon, an amount and a name. The entry must be set before upload,
 * which picks the branch for its kind; each branch translates the entry's type number into an icon
 * and a name, and show then swaps the icon and writes the labels. Drop rows and task awards number
 * their currencies differently, so each numbering has its own text table and its own reward type
 * for the icon. The labels and the icon holder come from the layout, and drawing goes on without
 * those that are not bound.
 */
#include "GameScene/DropShowViewCell.h"

#include "GameData/CardConfig.h"
#include "GameData/LoadConfig.h"
#include "GameData/StringConfig.h"
#include "GameData/equip_config.h"
#include "Util/NodexUtil.h"
#include "WarScene/DropRewardIcon.h"
#include "engine/base/Integer.h"

namespace {

// Task award types drawn with a tappable icon; the others are currencies
// and counters of the task numbering.
constexpr int kAwardItem = 1;
constexpr int kAwardCard = 2;
// The task-numbering kinds of a rank award's amounts.
constexpr int kAwardPrestige = 3;
constexpr int kAwardGold = 6;

struct KindText {
    int kind;
    int text;
};

// Name texts of the currencies and counters, by numbering.
constexpr KindText kDropTexts[] = {{1, 200009}, {2, 200010}, {3, 200011}, {4, 200014}, {5, 200015}};
// Not interchangeable with the table above: kind 3 is text 200011 there and 200012 here, while
// text 200009 is kind 1 there and kind 6 here.
constexpr KindText kTaskTexts[] = {{3, 200012}, {4, 200013}, {5, 200010}, {6, 200009}, {7, 200011}};

template <size_t N>
std::string kindText(const KindText (&texts)[N], int kind) {
    for (const KindText& entry : texts) {
        if (entry.kind == kind) return StringConfig::shareConfig()->getString(entry.text);
    }
    // A kind that is not listed keeps its icon and amount and just has no name.
    return std::string();
}

std::string text(int id) { return StringConfig::shareConfig()->getString(id); }

// The name of the card, item, chip or equipment a drop of that type gives;
// "" when its row is missing.
std::string objectName(int dropType, int id) {
    switch (dropType) {
        case DropRewardIcon::kCard: {
            card_typeObject* row = CardConfig::shareConfig()->query_card_type_config_card_id(id);
            return row != nullptr ? text(row->getcard_type_card_name()) : std::string();
        }
        case DropRewardIcon::kItem: {
            item_typeObject* row = LoadConfig::load_item_config(id);
            return row != nullptr ? text(row->getitem_type_name()) : std::string();
        }
        case DropRewardIcon::kPiece: {
            item_chipObject* row = LoadConfig::load_piece_for_id(id);
            return row != nullptr ? text(row->getitem_chip_name()) : std::string();
        }
        case DropRewardIcon::kEquip: {
            equipObject* row = equip_config::shareConfig()->query_equip_by_type_id(id);
            return row != nullptr ? text(row->getequip_name()) : std::string();
        }
        default: return std::string();
    }
}

// These types need an object id to say which card, item, chip or equipment is meant; for the
// others the type number alone picks the icon and the name.
bool isTappable(int dropType) {
    return dropType == DropRewardIcon::kCard || dropType == DropRewardIcon::kItem ||
           dropType == DropRewardIcon::kPiece || dropType == DropRewardIcon::kEquip;
}

// The icon of a card, item, chip or equipment: in the grid it lets drags
// through to the scroll view, and it opens no tip.
lumen::Node* tappableIcon(int dropType, int object, int count) {
    return DropRewardIcon::create(dropType, object, count, false, nullptr);
}

}  // namespace

DropShowViewCell::~DropShowViewCell() = default;

void DropShowViewCell::upload() {
    if (get_rank_award() != nullptr) {
        uploadRankAward();
    } else if (get_drop_object() != nullptr) {
        uploadDropObject();
    } else if (get_task_award() != nullptr) {
        uploadTaskAward();
    } else {
        if (m_pName_) m_pName_->setVisible(false);
        if (number_ttf_) number_ttf_->setVisible(false);
    }
}

void DropShowViewCell::uploadRankAward() {
    struct Amount {
        const char* key;
        int kind;
    };
    constexpr Amount kAmounts[] = {{kRankGold, kAwardGold}, {kRankPrestige, kAwardPrestige}};
    // An entry is expected to hold one of the two keys. With both amounts set, prestige would be
    // drawn second and replace the gold. If the amounts are missing or zero, show is not called
    // and the cell stays as it was.
    for (const Amount& amount : kAmounts) {
        auto* value = get_rank_award()->get<lumen::Integer>(amount.key);
        if (value == nullptr || value->value() == 0) continue;
        show(DropRewardIcon::createOther(kRewardTypeTask, amount.kind, value->value()), value->value(),
             kindText(kTaskTexts, amount.kind));
    }
}

void DropShowViewCell::uploadDropObject() {
    drop_objectObject* row = get_drop_object();
    const int type = row->getdrop_object_drop_type();
    const int count = row->getdrop_object_object_count();
    if (isTappable(type)) {
        const int object = row->getdrop_object_object_type();
        show(tappableIcon(type, object, count), count, objectName(type, object));
    } else {
        show(DropRewardIcon::createOther(kRewardTypeDrop, type, count), count, kindText(kDropTexts, type));
    }
}

void DropShowViewCell::uploadTaskAward() {
    task_awardObject* row = get_task_award();
    const int type = row->gettask_award_award_type();
    const int object = row->gettask_award_object_type();
    const int count = row->gettask_award_object_count();
    // Other types go on in the task numbering: type 6 with count 50 gets a task icon for 50 and
    // the name text 200009.
    if (type == kAwardItem || type == kAwardCard) {
        // tappableIcon and objectName take drop types, so the task numbers for item (1) and card
        // (2) are translated first.
        const int dropType = type == kAwardItem ? DropRewardIcon::kItem : DropRewardIcon::kCard;
        show(tappableIcon(dropType, object, count), count, objectName(dropType, object));
    } else {
        show(DropRewardIcon::createOther(kRewardTypeTask, type, count), count, kindText(kTaskTexts, type));
    }
}

void DropShowViewCell::show(lumen::Node* icon, int count, const std::string& name) {
    // The old icon must leave the holder before icon_ is overwritten; afterwards nothing here
    // would point to it, and it would stay on screen beside the new one.
    if (lumen::Node* old = icon_.get()) old->detach(true);
    icon_ = icon;
    // icon_ is a weak pointer, so it is the holder's child list that keeps the icon alive.
    if (icon != nullptr && icon_node_) icon_node_->addChild(icon);
    if (number_ttf_) number_ttf_->setString(NodexUtil::intValueToString(count));
    if (m_pName_) m_pName_->setString(name);
}

bool DropShowViewCell::assignMember(lumen::Ref* target, const std::string& name, lumen::Node* node) {
    LAYOUT_MEMBERS_OF(target);
    LAYOUT_MEMBER("m_pName", lumen::Label, m_pName_);
    LAYOUT_MEMBER("number_ttf", lumen::Label, number_ttf_);
    LAYOUT_MEMBER("icon_node", lumen::Node, icon_node_);
    return true;
}
