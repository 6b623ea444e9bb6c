/*
 * Shows one piece of equipment in a popup: its kind, its stats split in two groups, and its suit
 * with a table of bonus tiers. The creator stores the piece, and entering the stage runs
 * update_table_list, which looks up the kind and hands it to showKind, showStats and showSuit.
 * showSuit gathers the tiers and counts the worn pieces before it rebuilds the table, because the
 * rows read both. The table is created hidden; onTimelineDone puts it over its area and shows it.
 */
#include "GameScene/CenterLayer/Equip/EquipInformationLayer.h"

#include "CustomTableViewCell.h"
#include "GameData/CoreData.h"
#include "GameData/StringConfig.h"
#include "GameData/equip_config.h"
#include "GameScene/CenterLayer/Equip/EquipInformationCell.h"
#include "GameScene/CenterLayer/Equip/ST_PROPERTY_INFO.h"
#include "Util/NodexUtil.h"
#include "Util/TextFormat.h"
#include "engine/platform/Log.h"

namespace {

constexpr const char* kStatFormat = "%s:%d";
const lumen::Color3B kDescColour(0, 0, 255);

std::string text(int id) { return StringConfig::shareConfig()->getString(id); }

// Accepts null, so a label the layout does not bind is skipped.
void setText(lumen::Label* label, const std::string& value) {
    if (label != nullptr) label->setString(value);
}

// Fills the labels in order with the lines above 0, "%s:%d" in the stat colour.
template <size_t N>
void showLines(lumen::RefPtr<lumen::Label> (&labels)[N], const ST_PROPERTY_INFO (&lines)[6]) {
    const lumen::Color3B colour = equip_config::shareConfig()->get_property_color();
    size_t next = 0;
    // With two labels and the values hp 0, attack 30, crit 5 and speed 2, the labels show attack
    // and crit, and speed is dropped. Labels left over are not touched here; update_table_list has
    // emptied them before.
    for (const ST_PROPERTY_INFO& line : lines) {
        if (next >= N) break;
        if (line.value <= 0) continue;
        lumen::Label* label = labels[next++].get();
        // A missing label still uses up its line: the stat is not moved on to the next label.
        if (label == nullptr) continue;
        label->setString(TextFormat::fill(kStatFormat, {text(line.string_id), line.value}));
        label->setColor(colour);
    }
}

}  // namespace

// The piece is set only after the layout is built, so code that runs during the build, such as
// onNodeLoaded, has no piece to draw. Returns null when the build fails.
EquipInformationLayer* EquipInformationLayer::createCCBNodeAndAnmitionmanage(const std::string& file,
                                                                             const std::string& className,
                                                                             equip_pObject* piece) {
    EquipInformationLayer* popup = createCCBNodeAndAnmitionmanage(file, className);
    if (popup != nullptr) popup->set_equip_object(piece);
    return popup;
}

// Needs both the table area and a piece. The stat labels are emptied before the kind is looked up,
// so an unknown kind leaves no stats of an earlier draw behind.
void EquipInformationLayer::update_table_list() {
    if (!add_property_ || !equip_) return;
    for (auto& label : label_p_) setText(label.get(), std::string());
    for (auto& label : label_s_) setText(label.get(), std::string());
    equipObject* kind = equip_config::shareConfig()->query_equip_by_type_id(equip_->get_equip_type());
    if (kind == nullptr) return;
    showKind(kind);
    showStats(kind);
    showSuit(kind);
}

// The level belongs to the piece; name, description, icon and quality come from its kind. Names
// and descriptions are text ids, resolved through StringConfig.
void EquipInformationLayer::showKind(equipObject* kind) {
    if (label_equip_name_) {
        label_equip_name_->setString(text(kind->getequip_name()));
        label_equip_name_->setColor(
            equip_config::shareConfig()->get_equip_name_color_by_quality(kind->getequip_quality()));
    }
    if (label_equip_desc_) {
        label_equip_desc_->setString(text(kind->getequip_desc()));
        label_equip_desc_->setColor(kDescColour);
    }
    setText(label_level_.get(), NodexUtil::intValueToString(equip_->get_strengthen_level()));
    if (equip_icon_) NodexUtil::replaceSpriteFrame(equip_icon_.get(), kind->getequip_equip_image() + ".png");
    update_quality_star(kind->getequip_quality());
}

void EquipInformationLayer::update_quality_star(int count) {
    if (!quality_star_) return;
    // Old stars go first, or a second draw would stack new ones on them.
    quality_star_->clearChildren();
    for (int i = 0; i < count; ++i) {
        lumen::Sprite* star = lumen::Sprite::createWithFrameName(kStarFrame);
        // The frame is the same for each star, so when it is missing the remaining tries are
        // skipped too.
        if (star == nullptr) return;
        star->setScale(1.0f);
        // Stars stand side by side from x 0: three of width 20 sit at 0, 20 and 40.
        star->setPosition(static_cast<float>(i) * star->contentSize().width, 0);
        quality_star_->addChild(star);
    }
}

// A piece with hp 150 whose kind adds 30 shows 120 in the first group and 30 in the second. A stat
// whose own part comes to 0 or less gets no line in the first group.
void EquipInformationLayer::showStats(equipObject* kind) {
    // The server's values hold the kind's bonus: the piece's own part is the rest.
    const ST_PROPERTY_INFO primary[] = {
        {equip_config::kStatHp, equip_->get_hp() - kind->getequip_add_hp()},
        {equip_config::kStatAttack, equip_->get_attack() - kind->getequip_add_attack()},
        {equip_config::kStatDefense, equip_->get_defense() - kind->getequip_add_defense()},
        {equip_config::kStatCrit, equip_->get_crit() - kind->getequip_add_crit()},
        {equip_config::kStatAvoid, equip_->get_avoid() - kind->getequip_add_avoid()},
        {equip_config::kStatSpeed, equip_->get_speed() - kind->getequip_add_speed()},
    };
    const ST_PROPERTY_INFO secondary[] = {
        {equip_config::kStatHp, kind->getequip_add_hp()},
        {equip_config::kStatAttack, kind->getequip_add_attack()},
        {equip_config::kStatDefense, kind->getequip_add_defense()},
        {equip_config::kStatCrit, kind->getequip_add_crit()},
        {equip_config::kStatAvoid, kind->getequip_add_avoid()},
        {equip_config::kStatSpeed, kind->getequip_add_speed()},
    };
    showLines(label_p_, primary);
    showLines(label_s_, secondary);
}

void EquipInformationLayer::showSuit(equipObject* kind) {
    equip_config* equips = equip_config::shareConfig();
    const int suitId = equips->get_suit_type_by_equip_type(equip_->get_equip_type());
    // Suit id 0 means the kind belongs to no suit: the suit block is hidden, the base block takes
    // the middle, and the table is not rebuilt.
    if (suitId == 0) {
        centreBaseBlock();
        if (equip_suit_info_) equip_suit_info_->setVisible(false);
        return;
    }
    equip_suitObject* suit = equips->get_equip_suit(suitId);
    if (suit == nullptr) return;
    if (label_suit_name_) {
        label_suit_name_->setString(text(suit->getequip_suit_name()));
        label_suit_name_->setColor(equips->get_equip_name_color_by_quality(kind->getequip_quality()));
    }
    std::vector<equip_suit_addObject*> tiers;
    equips->get_equip_suit_vector(equip_->get_equip_type(), tiers);
    // Kept in a member because the table asks for its rows through callbacks, after the local
    // vector is gone.
    suit_tiers_.assign(tiers.begin(), tiers.end());
    // Sized in advance with nulls, so the index is the slot and a slot the suit does not fill
    // stays null.
    std::vector<equipObject*> slots(kSuitSlots, nullptr);
    equips->fill_suit_equip_type_vector(suitId, slots);
    // Must come before rebuildTable: it sets card_has_equip_count_, which cellAtIndex copies into
    // the rows to choose white or grey.
    update_suit_equip_icon(slots);
    rebuildTable();
}

// The anchor moves to the block's middle so that half the parent's size centres it: in a parent of
// 400 by 300 it goes to 200, 150.
void EquipInformationLayer::centreBaseBlock() {
    if (!equip_base_info_node_) return;
    equip_base_info_node_->setAnchor(lumen::Point(0.5f, 0.5f));
    lumen::Node* parent = equip_base_info_node_->parent();
    if (parent == nullptr) return;
    const lumen::Size size = parent->contentSize();
    equip_base_info_node_->setPosition(size.width / 2, size.height / 2);
}

void EquipInformationLayer::update_suit_equip_icon(const std::vector<equipObject*>& slots) {
    lumen::logDebug("%d, %d, %d", kSuitSlots, kSuitSlots, static_cast<int>(slots.size()));
    // Counted afresh on each call; otherwise a second draw would add to the first.
    card_has_equip_count_ = 0;
    equip_config* equips = equip_config::shareConfig();
    // Stays 0 without a wearer. The count is then 0 as well, so a tier that needs at least one
    // piece is grey, while the icons of filled slots are not dimmed.
    const int wearer = equip_ ? equip_->get_card_id() : 0;
    for (size_t i = 0; i < static_cast<size_t>(kSuitSlots); ++i) {
        lumen::Label* label = label_equip_[i].get();
        lumen::Sprite* sprite = suit_equip_[i].get();
        // A vector shorter than the number of slots is treated as if its missing slots were empty.
        equipObject* kind = i < slots.size() ? slots[i] : nullptr;
        if (kind == nullptr) {
            setText(label, std::string());
            if (sprite != nullptr) sprite->setOpacity(kDimmedOpacity);
            continue;
        }
        if (label != nullptr) {
            label->setString(text(kind->getequip_name()));
            label->setColor(equips->get_equip_name_color_by_quality(kind->getequip_quality()));
        }
        if (sprite != nullptr) NodexUtil::replaceSpriteFrame(sprite, kind->getequip_equip_image() + ".png");
        // A piece in the bag has no wearer to compare with.
        if (wearer == 0) continue;
        // Asks whether the wearer has this slot's kind on. If three of five filled slots match,
        // the count is 3 and the other two icons are dimmed.
        if (CoreData::shareCoreData()->query_equip_by_card_id_and_equip_type(wearer, kind->getequip_id()) != nullptr) {
            ++card_has_equip_count_;
        } else if (sprite != nullptr) {
            sprite->setOpacity(kDimmedOpacity);
        }
    }
}

// Runs once when the layout is loaded and again from showSuit, so the old table is detached first,
// or two would lie on top of each other.
void EquipInformationLayer::rebuildTable() {
    if (table_ != nullptr) {
        table_->detach(true);
        table_ = nullptr;
    }
    if (!add_property_) return;
    table_ = lumen::TableView::create(this, add_property_->contentSize());
    table_->setDelegate(this);
    // Only a first position, in the coordinates of the area's parent; onTimelineDone converts it
    // to the popup's own before the table is shown.
    table_->setPosition(add_property_->bounds().origin);
    table_->setVisible(false);
    addChild(table_);
    table_->reload();
}

void EquipInformationLayer::on_back_click(lumen::Ref*, unsigned) { detach(true); }

// No rows until showSuit has stored the tiers, and none for a piece without a suit.
size_t EquipInformationLayer::numberOfCells(lumen::TableView*) { return suit_tiers_.size(); }

lumen::Size EquipInformationLayer::cellSize(lumen::TableView*) { return lumen::Size(kCellWidth, kCellHeight); }

// A row node is built only for a new cell; a recycled one brings its row along and just gets new
// values.
lumen::TableViewCell* EquipInformationLayer::cellAtIndex(lumen::TableView* table, size_t index) {
    auto* cell = dynamic_cast<CustomTableViewCell*>(table->takeReusable());
    if (cell == nullptr) {
        cell = CustomTableViewCell::create();
        EquipInformationCell* row = EquipInformationCell::createCCBNodeAndAnmitionmanage(EquipInformationCell::kFile,
                                                                                         EquipInformationCell::kFile);
        if (row != nullptr) {
            row->setAnchor(lumen::Point(0.5f, 0.5f));
            row->setPosition(kCellWidth / 2, kCellHeight / 2);
            cell->addChild(row, 0, kRowTag);
        }
    }
    // Found by tag for new and recycled cells alike. Null when the row's layout could not be
    // built, and the cell then stays blank.
    auto* row = dynamic_cast<EquipInformationCell*>(cell->childByTag(kRowTag));
    // The table fills from the bottom: the last tier is the lowest row.
    if (row != nullptr && index < suit_tiers_.size()) {
        // Of three tiers, index 0 takes suit_tiers_[2] and index 2 takes suit_tiers_[0]. The
        // setters only store; the row draws these values when it enters the stage.
        row->set_equip_object(equip_.get());
        row->set_suit_add_object(suit_tiers_[suit_tiers_.size() - 1 - index].get());
        row->set_card_has_equip_count(card_has_equip_count_);
    }
    return cell;
}

// For a newly created popup there are no tiers yet, so this table is empty; showSuit replaces it
// when the piece has a suit.
void EquipInformationLayer::onNodeLoaded(lumen::Node*, lumen::NodeLoader*) { rebuildTable(); }

// The area may sit deeper in the layout while the table is a direct child of the popup, so the
// corner goes through world coordinates. With the parent unscaled at 40, 60 in the popup, a corner
// at 10, 5 puts the table at 50, 65.
void EquipInformationLayer::onTimelineDone(const std::string&) {
    if (!add_property_ || table_ == nullptr) return;
    const lumen::Point corner = add_property_->bounds().origin;
    lumen::Node* parent = add_property_->parent();
    const lumen::Point world = parent != nullptr ? parent->toWorld(corner) : corner;
    table_->setPosition(toLocal(world));
    table_->setVisible(true);
}

void EquipInformationLayer::onEnter() {
    LayoutNode::onEnter();
    update_table_list();
}

// Layout names count from 1 and the arrays from 0, so "_label_p_1" goes to label_p_[0].
bool EquipInformationLayer::assignMember(lumen::Ref* target, const std::string& name, lumen::Node* node) {
    lumen::logDebug("pMemberVariableName=%s", name.c_str());
    LAYOUT_MEMBERS_OF(target);
    LAYOUT_MEMBER("_label_equip_name", lumen::Label, label_equip_name_);
    LAYOUT_MEMBER("_label_level", lumen::Label, label_level_);
    LAYOUT_MEMBER("_label_p_1", lumen::Label, label_p_[0]);
    LAYOUT_MEMBER("_label_p_2", lumen::Label, label_p_[1]);
    LAYOUT_MEMBER("_label_s_1", lumen::Label, label_s_[0]);
    LAYOUT_MEMBER("_label_s_2", lumen::Label, label_s_[1]);
    LAYOUT_MEMBER("_label_s_3", lumen::Label, label_s_[2]);
    LAYOUT_MEMBER("_label_s_4", lumen::Label, label_s_[3]);
    LAYOUT_MEMBER("_equip_icon", lumen::Sprite, equip_icon_);
    LAYOUT_MEMBER("_quality_star", lumen::Node, quality_star_);
    LAYOUT_MEMBER("_label_equip_desc", lumen::Label, label_equip_desc_);
    LAYOUT_MEMBER("_label_suit_name", lumen::Label, label_suit_name_);
    LAYOUT_MEMBER("_suit_equip_1", lumen::Sprite, suit_equip_[0]);
    LAYOUT_MEMBER("_suit_equip_2", lumen::Sprite, suit_equip_[1]);
    LAYOUT_MEMBER("_suit_equip_3", lumen::Sprite, suit_equip_[2]);
    LAYOUT_MEMBER("_suit_equip_4", lumen::Sprite, suit_equip_[3]);
    LAYOUT_MEMBER("_suit_equip_5", lumen::Sprite, suit_equip_[4]);
    LAYOUT_MEMBER("_suit_equip_6", lumen::Sprite, suit_equip_[5]);
    LAYOUT_MEMBER("_label_equip_1", lumen::Label, label_equip_[0]);
    LAYOUT_MEMBER("_label_equip_2", lumen::Label, label_equip_[1]);
    LAYOUT_MEMBER("_label_equip_3", lumen::Label, label_equip_[2]);
    LAYOUT_MEMBER("_label_equip_4", lumen::Label, label_equip_[3]);
    LAYOUT_MEMBER("_label_equip_5", lumen::Label, label_equip_[4]);
    LAYOUT_MEMBER("_label_equip_6", lumen::Label, label_equip_[5]);
    LAYOUT_MEMBER("_add_property", lumen::Node, add_property_);
    LAYOUT_MEMBER("_equip_base_info_node", lumen::Node, equip_base_info_node_);
    LAYOUT_MEMBER("_equip_suit_info", lumen::Node, equip_suit_info_);
    return true;
}

lumen::SEL_Control EquipInformationLayer::resolveButtonHandler(lumen::Ref* target, const std::string& name) {
    LAYOUT_HANDLERS_OF(target);
    LAYOUT_HANDLER("on_back_click", EquipInformationLayer::on_back_click);
    return nullptr;
}
