/*
 * Draws one tier of a suit from the tier object and the number of pieces worn, both set beforehand
 * by the owner of the row. Entering the stage triggers the drawing, so setting new values alone
 * changes nothing on screen.
 */
#include "GameScene/CenterLayer/Equip/EquipInformationCell.h"

#include "GameData/StringConfig.h"
#include "GameData/equip_config.h"
#include "GameScene/CenterLayer/Equip/ST_PROPERTY_INFO.h"
#include "Util/TextFormat.h"

namespace {

const lumen::Color3B kReached(255, 255, 255);
const lumen::Color3B kNotReached(127, 127, 127);

std::string text(int id) { return StringConfig::shareConfig()->getString(id); }

}  // namespace

void EquipInformationCell::upload_value() {
    if (!suit_add_) return;
    equip_suit_addObject* tier = suit_add_.get();
    // With 3 pieces worn, a tier needing 3 is white and one needing 4 is grey.
    const lumen::Color3B colour =
        card_has_equip_count_ >= tier->getequip_suit_add_component_count() ? kReached : kNotReached;
    if (name_ttf_) {
        name_ttf_->setString(TextFormat::fill(text(kTierText), {tier->getequip_suit_add_component_count()}));
        name_ttf_->setColor(colour);
    }
    // Emptied first, because a reused row may have shown a tier with more bonuses.
    for (auto& label : label_add_) {
        if (!label) continue;
        label->setString(std::string());
        label->setColor(colour);
    }
    const ST_PROPERTY_INFO bonuses[] = {
        {equip_config::kStatHp, tier->getequip_suit_add_hp()},
        {equip_config::kStatAttack, tier->getequip_suit_add_attack()},
        {equip_config::kStatDefense, tier->getequip_suit_add_defense()},
        {equip_config::kStatCrit, tier->getequip_suit_add_crit()},
        {equip_config::kStatAvoid, tier->getequip_suit_add_avoid()},
        {equip_config::kStatSpeed, tier->getequip_suit_add_speed()},
    };
    int line = 0;
    for (const ST_PROPERTY_INFO& bonus : bonuses) {
        if (line >= kBonusLines) break;
        if (bonus.value <= 0) continue;
        lumen::Label* label = label_add_[line++].get();
        if (label != nullptr) label->setString(TextFormat::fill("+%d %s", {bonus.value, text(bonus.string_id)}));
    }
}

void EquipInformationCell::onEnter() {
    LayoutNode::onEnter();
    if (suit_add_) upload_value();
}

bool EquipInformationCell::assignMember(lumen::Ref* target, const std::string& name, lumen::Node* node) {
    LAYOUT_MEMBERS_OF(target);
    LAYOUT_MEMBER("name_ttf", lumen::Label, name_ttf_);
    LAYOUT_MEMBER("_label_add_1", lumen::Label, label_add_[0]);
    LAYOUT_MEMBER("_label_add_2", lumen::Label, label_add_[1]);
    LAYOUT_MEMBER("_label_add_3", lumen::Label, label_add_[2]);
    LAYOUT_MEMBER("_label_add_4", lumen::Label, label_add_[3]);
    return true;
}
