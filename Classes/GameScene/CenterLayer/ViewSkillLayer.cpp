/*
 * Shows a card type's four skills at level 1 and, for one of them, level 1 beside level 2 with
 * what level 2 asks for. upload_value fills the row of icons from the stored card type and then
 * opens skill 1 through show_skill, which the four buttons also call. Both look the card type up
 * again, so show_skill works on its own and follows the type that is set at that moment. A skill
 * without a row gets a hidden icon and empty texts.
 */
#include "GameScene/CenterLayer/ViewSkillLayer.h"

#include "GameData/StringConfig.h"
#include "GameScene/CenterLayer/CardPopupUtil.h"
#include "GameScene/CenterLayer/CardTypeSkills.h"
#include "Util/NodexUtil.h"

namespace {

// The skill's icon, or the sprite hidden without a row.
void showIcon(lumen::Sprite* icon, const card_skill_typeObject* skill) {
    if (icon == nullptr) return;
    // Visibility is set both ways, so an icon hidden for one skill comes back when a later skill
    // has a row.
    icon->setVisible(skill != nullptr);
    if (skill != nullptr) NodexUtil::replaceSpriteFrame(icon, skill->getcard_skill_type_skill_icon() + ".png");
}

}  // namespace

ViewSkillLayer::~ViewSkillLayer() = default;

void ViewSkillLayer::upload_value() {
    card_typeObject* row = CardConfig::shareConfig()->query_card_type_config_card_id(card_type_);
    if (row == nullptr) return;
    for (int n = 1; n <= kSkills; ++n) {
        const card_skill_typeObject* skill = CardTypeSkills::skillRow(*row, n, 1);
        // Skills count from 1 and the arrays from 0: skill 4 goes to slot 3.
        const size_t k = static_cast<size_t>(n - 1);
        showIcon(skill_icon_[k].get(), skill);
        // The temporary string behind c_str() lives until the whole call has returned, so the
        // pointer is valid inside showText.
        CardPopupUtil::showText(skill_lvl_[k].get(), skill ? CardTypeSkills::levelText(*skill).c_str() : "");
    }
    show_skill(1);
}

void ViewSkillLayer::show_skill(int skill) {
    card_typeObject* row = CardConfig::shareConfig()->query_card_type_config_card_id(card_type_);
    if (row == nullptr) return;
    // The number is passed on as it came, without a range check here.
    const card_skill_typeObject* current = CardTypeSkills::skillRow(*row, skill, 1);
    const card_skill_typeObject* next = CardTypeSkills::skillRow(*row, skill, 2);
    showIcon(curr_icon_.get(), current);
    showIcon(next_icon_.get(), next);
    // Name and level share one label, joined by a space; without a row the label is emptied.
    const std::string name = current ? StringConfig::shareConfig()->getString(current->getcard_skill_type_name()) +
                                           " " + CardTypeSkills::levelText(*current)
                                     : std::string();
    CardPopupUtil::showText(curr_name_.get(), name.c_str());
    CardPopupUtil::showText(next_lvl_.get(), next ? CardTypeSkills::levelText(*next).c_str() : "");
    // What the next level asks for; nothing without a next level.
    if (next == nullptr) {
        // Clears the figures of the skill shown before, which would otherwise stay beside the new
        // one. The return that follows keeps the null row away from the getters below.
        for (lumen::Label* label : {req_lvl_ttf_.get(), req_gold_ttf_.get(), req_stone_ttf_.get()}) {
            CardPopupUtil::showText(label, "");
        }
        return;
    }
    // The requirements come from the level-2 row, the level to be reached.
    CardPopupUtil::showNumber(req_lvl_ttf_.get(), next->getcard_skill_type_req_card_level());
    CardPopupUtil::showNumber(req_gold_ttf_.get(), next->getcard_skill_type_cost_gold());
    CardPopupUtil::showNumber(req_stone_ttf_.get(), next->getcard_skill_type_cost_stone());
}

void ViewSkillLayer::on_show_skill_1_click(lumen::Ref*, unsigned) { show_skill(1); }
void ViewSkillLayer::on_show_skill_2_click(lumen::Ref*, unsigned) { show_skill(2); }
void ViewSkillLayer::on_show_skill_3_click(lumen::Ref*, unsigned) { show_skill(3); }
void ViewSkillLayer::on_show_skill_4_click(lumen::Ref*, unsigned) { show_skill(4); }

void ViewSkillLayer::onTimelineDone(const std::string& name) {
    // Only the "out" timeline hides the tab; it is not removed from its parent.
    if (name == "out") setVisible(false);
}

bool ViewSkillLayer::assignMember(lumen::Ref* target, const std::string& name, lumen::Node* node) {
    LAYOUT_MEMBERS_OF(target);
    // The layout numbers its nodes from 1, so node 1 fills slot 0, matching the n - 1 in
    // upload_value.
    LAYOUT_MEMBER("skill_icon_1_sprite", lumen::Sprite, skill_icon_[0]);
    LAYOUT_MEMBER("skill_icon_2_sprite", lumen::Sprite, skill_icon_[1]);
    LAYOUT_MEMBER("skill_icon_3_sprite", lumen::Sprite, skill_icon_[2]);
    LAYOUT_MEMBER("skill_icon_4_sprite", lumen::Sprite, skill_icon_[3]);
    LAYOUT_MEMBER("skill_1_lvl_ttf", lumen::Label, skill_lvl_[0]);
    LAYOUT_MEMBER("skill_2_lvl_ttf", lumen::Label, skill_lvl_[1]);
    LAYOUT_MEMBER("skill_3_lvl_ttf", lumen::Label, skill_lvl_[2]);
    LAYOUT_MEMBER("skill_4_lvl_ttf", lumen::Label, skill_lvl_[3]);
    LAYOUT_MEMBER("skill_icon_sprite", lumen::Sprite, curr_icon_);
    LAYOUT_MEMBER("skill_name_ttf", lumen::Label, curr_name_);
    LAYOUT_MEMBER("skill_icon_next_sprite", lumen::Sprite, next_icon_);
    LAYOUT_MEMBER("skill_next_lvl_ttf", lumen::Label, next_lvl_);
    LAYOUT_MEMBER("req_lvl_ttf", lumen::Label, req_lvl_ttf_);
    LAYOUT_MEMBER("req_gold_ttf", lumen::Label, req_gold_ttf_);
    LAYOUT_MEMBER("req_stone_ttf", lumen::Label, req_stone_ttf_);
    return true;
}

lumen::SEL_Control ViewSkillLayer::resolveButtonHandler(lumen::Ref* target, const std::string& name) {
    LAYOUT_HANDLERS_OF(target);
    LAYOUT_HANDLER("on_show_skill_1_click", ViewSkillLayer::on_show_skill_1_click);
    LAYOUT_HANDLER("on_show_skill_2_click", ViewSkillLayer::on_show_skill_2_click);
    LAYOUT_HANDLER("on_show_skill_3_click", ViewSkillLayer::on_show_skill_3_click);
    LAYOUT_HANDLER("on_show_skill_4_click", ViewSkillLayer::on_show_skill_4_click);
    return nullptr;
}
