/*
 * Draws the skill slots of one card type and two detail panels that compare two levels of a chosen
 * skill. upload_value fills the slots and then opens skill 1, while a press on a skill button
 * redraws the panels alone. Both paths look up the card type's row again, so set_card_type has to
 * come before either. The widgets live in members_, which assignMember fills by layout name.
 */
#include "GameScene/CenterLayer/NewViewSkillLayer.h"

#include "GameData/CardConfig.h"
#include "GameData/StringConfig.h"
#include "GameScene/CenterLayer/CardPopupUtil.h"
#include "GameScene/CenterLayer/CardTypeSkills.h"
#include "Util/NodexUtil.h"

namespace {

// The table holds the icon's name without an extension, so ".png" is added to get the frame's
// name.
void showIcon(lumen::Sprite* icon, const card_skill_typeObject& skill) {
    if (icon != nullptr) NodexUtil::replaceSpriteFrame(icon, skill.getcard_skill_type_skill_icon() + ".png");
}

// Skill rows carry string ids instead of texts, so names and descriptions pass through
// StringConfig here.
void showString(lumen::Label* label, int stringId) {
    CardPopupUtil::showText(label, StringConfig::shareConfig()->getString(stringId).c_str());
}

void setShown(lumen::Node* node, bool shown) {
    if (node != nullptr) node->setVisible(shown);
}

}  // namespace

NewViewSkillLayer::~NewViewSkillLayer() = default;

void NewViewSkillLayer::upload_value() {
    card_typeObject* row = CardConfig::shareConfig()->query_card_type_config_card_id(card_type_);
    if (row == nullptr) return;
    // Skills count from 1 and slots from 0, so skill 4 is drawn in slots[3]. Only that last slot
    // is hidden when its skill has no row; a gap among the first three leaves the slot as it was.
    for (int n = 1; n <= kSkills; ++n) {
        drawSlot(members_.slots[static_cast<size_t>(n - 1)], CardTypeSkills::skillRow(*row, n, 1), n == kSkills);
    }
    upload_value_select_skill(1);
}

void NewViewSkillLayer::drawSlot(Slot& slot, card_skill_typeObject* skill, bool hideWithoutRow) {
    // Visibility is set in both directions, so a slot hidden for one card type comes back for the
    // next type that has the skill.
    if (hideWithoutRow) {
        setShown(slot.icon.get(), skill != nullptr);
        setShown(slot.name.get(), skill != nullptr);
        setShown(slot.level.get(), skill != nullptr);
    }
    if (skill == nullptr) return;
    showIcon(slot.icon.get(), *skill);
    CardPopupUtil::showText(slot.level.get(), CardTypeSkills::levelText(*skill).c_str());
    showString(slot.name.get(), skill->getcard_skill_type_name());
}

void NewViewSkillLayer::upload_value_select_skill(int skill) {
    card_typeObject* row = CardConfig::shareConfig()->query_card_type_config_card_id(card_type_);
    if (row == nullptr) return;
    // The next level's icon is the current level's: one picture per skill.
    card_skill_typeObject* current = CardTypeSkills::skillRow(*row, skill, 1);
    // Level 2 may have no row. The panel then still gets the level 1 row for its icon and shows
    // that picture with empty texts.
    card_skill_typeObject* next = CardTypeSkills::skillRow(*row, skill, 2);
    drawPanel(members_.current, current, current);
    drawPanel(members_.next, next, current);
}

// The two rows are judged separately: iconRow decides whether the icon shows, level decides the
// texts.
void NewViewSkillLayer::drawPanel(Panel& panel, card_skill_typeObject* level, card_skill_typeObject* iconRow) {
    setShown(panel.icon.get(), iconRow != nullptr);
    if (iconRow != nullptr) showIcon(panel.icon.get(), *iconRow);
    if (level == nullptr) {
        // The panel is reused for each chosen skill, so its texts are blanked here; otherwise the
        // previous skill's would stay.
        for (lumen::Label* label : {panel.name.get(), panel.level.get(), panel.desc.get()}) {
            CardPopupUtil::showText(label, "");
        }
        return;
    }
    showString(panel.name.get(), level->getcard_skill_type_name());
    showString(panel.desc.get(), level->getcard_skill_type_desc());
    CardPopupUtil::showText(panel.level.get(), CardTypeSkills::levelText(*level).c_str());
}

void NewViewSkillLayer::on_skill_1_click(lumen::Ref*, unsigned) { upload_value_select_skill(1); }
void NewViewSkillLayer::on_skill_2_click(lumen::Ref*, unsigned) { upload_value_select_skill(2); }
void NewViewSkillLayer::on_skill_3_click(lumen::Ref*, unsigned) { upload_value_select_skill(3); }
void NewViewSkillLayer::on_skill_4_click(lumen::Ref*, unsigned) { upload_value_select_skill(4); }
void NewViewSkillLayer::on_upgared_skill_click(lumen::Ref*, unsigned) {}

bool NewViewSkillLayer::assignMember(lumen::Ref* target, const std::string& name, lumen::Node* node) {
    LAYOUT_MEMBERS_OF(target);
    members_.assign(name, node);
    return true;
}

lumen::SEL_Control NewViewSkillLayer::resolveButtonHandler(lumen::Ref* target, const std::string& name) {
    LAYOUT_HANDLERS_OF(target);
    LAYOUT_HANDLER("on_skill_1_click", NewViewSkillLayer::on_skill_1_click);
    LAYOUT_HANDLER("on_skill_2_click", NewViewSkillLayer::on_skill_2_click);
    LAYOUT_HANDLER("on_skill_3_click", NewViewSkillLayer::on_skill_3_click);
    LAYOUT_HANDLER("on_skill_4_click", NewViewSkillLayer::on_skill_4_click);
    LAYOUT_HANDLER("on_upgared_skill_click", NewViewSkillLayer::on_upgared_skill_click);
    return nullptr;
}
