/*
 * Shows a card type's portrait, name and level-1 figures beside levels 1 and 2 of one chosen
 * nature, all read from the configuration tables and not from a player's card. onNodeLoaded builds
 * the portrait inside its holder node, and upload_value later fills everything from the stored
 * card type, so the type has to be set first. upload_value ends in show_nature(1), the same call
 * the six buttons make with their own numbers. The small helpers turn a missing nature row into
 * empty text, so a gap in the table blanks a label.
 */
#include "GameScene/CenterLayer/ViewNatureLayer.h"

#include <cstdio>

#include "GameData/CardConfig.h"
#include "GameData/StringConfig.h"
#include "GameScene/CenterLayer/CardPopupUtil.h"
#include "GameScene/CenterLayer/TeamCard.h"
#include "Util/NodexUtil.h"

namespace {

// The natures whose gains the figures show: hp, attack, defence, speed.
constexpr int kHpNature = 1;
constexpr int kAttNature = 2;
constexpr int kDefNature = 3;
constexpr int kSpeedNature = 6;

// Null when the table has no such pair; callers pass the result straight to the text helpers
// below, which check it.
card_natureObject* natureRow(int nature, int level) {
    return CardConfig::shareConfig()->query_card_nature_config_card_nature_level(nature, level);
}

// A gain in hundredths of a percent, as "12.50 %"; nothing without a row.
std::string gainText(const card_natureObject* row) {
    if (row == nullptr) return std::string();
    char text[32];
    // Dividing by 100.0 keeps the fraction and gives the double that %f needs: 1250 becomes "12.50
    // %". The doubled percent sign prints one.
    std::snprintf(text, sizeof text, "%.2f %%", row->getcard_nature_add_value() / 100.0);
    return text;
}

std::string levelText(const card_natureObject* row) {
    if (row == nullptr) return std::string();
    char text[32];
    // The precision pads to two digits, so level 1 reads "Lv  01" and level 12 "Lv  12".
    std::snprintf(text, sizeof text, "Lv  %.2d", row->getcard_nature_level());
    return text;
}

// Takes the getter as a member pointer, so one helper serves the gold, stone and card level
// labels; the row is checked before the getter is called through it.
std::string numberText(const card_natureObject* row, int (card_natureObject::*field)() const) {
    return row != nullptr ? NodexUtil::intValueToString((row->*field)()) : std::string();
}

}  // namespace

ViewNatureLayer::~ViewNatureLayer() = default;

void ViewNatureLayer::onNodeLoaded(lumen::Node*, lumen::NodeLoader*) {
    // Without the holder node there is nowhere to put the portrait, and portrait_ stays null.
    if (!team_card_node_) return;
    portrait_ = TeamCard::createCCBNodeAndAnmitionmanage("TeamCard", "TeamCard");
    if (portrait_ == nullptr) return;
    portrait_->setScale(kPortraitScale);
    // portrait_ is a plain pointer that holds no reference of its own, so the portrait has to stay
    // under this node for as long as the layer uses it.
    team_card_node_->addChild(portrait_);
}

void ViewNatureLayer::upload_value() {
    card_typeObject* row = CardConfig::shareConfig()->query_card_type_config_card_id(card_type_);
    if (row == nullptr) return;
    CardPopupUtil::showPortrait(portrait_, card_type_);
    CardPopupUtil::showText(name_ttf_.get(),
                            StringConfig::shareConfig()->getString(row->getcard_type_card_name()).c_str());
    CardPopupUtil::showStats(CardPopupUtil::statsAt(*row, 1), hp_ttf_.get(), att_ttf_.get(), def_ttf_.get(),
                             speed_ttf_.get());
    // These gains depend on the nature alone, not on the card type, since natureRow is given only
    // a nature and a level. The speed gain comes from nature 6, not 4.
    CardPopupUtil::showText(hp_add_ttf_.get(), gainText(natureRow(kHpNature, 1)).c_str());
    CardPopupUtil::showText(att_add_ttf_.get(), gainText(natureRow(kAttNature, 1)).c_str());
    CardPopupUtil::showText(def_add_ttf_.get(), gainText(natureRow(kDefNature, 1)).c_str());
    CardPopupUtil::showText(speed_add_ttf_.get(), gainText(natureRow(kSpeedNature, 1)).c_str());
    // Puts the panel back to nature 1, whichever one was chosen before.
    show_nature(1);
}

void ViewNatureLayer::show_nature(int nature) {
    if (nature < 1 || nature > kNatures) return;
    const std::string n = NodexUtil::intValueToString(nature);
    // The number goes straight into both frame names, so nature 3 shows ui_kapai_shuxing_3.png and
    // ui_kapai_text_3.png; the range check above keeps other numbers out of them.
    if (natrue_icon_sprite_) NodexUtil::replaceSpriteFrame(natrue_icon_sprite_.get(), "ui_kapai_shuxing_" + n + ".png");
    if (natrue_icon_font_sprite_) {
        NodexUtil::replaceSpriteFrame(natrue_icon_font_sprite_.get(), "ui_kapai_text_" + n + ".png");
    }
    // The levels are fixed at 1 and 2. Either row may be null, which empties its labels.
    const card_natureObject* current = natureRow(nature, 1);
    const card_natureObject* next = natureRow(nature, 2);
    CardPopupUtil::showText(nature_level_ttf_.get(), levelText(current).c_str());
    CardPopupUtil::showText(next_nature_level_ttf_.get(), levelText(next).c_str());
    CardPopupUtil::showText(natrue_value_ttf_.get(), gainText(current).c_str());
    CardPopupUtil::showText(next_natrue_value_ttf_.get(), gainText(next).c_str());
    // The costs are read from the level-1 row, the one being left, and not from the level-2 row.
    CardPopupUtil::showText(req_gold_ttf_.get(),
                            numberText(current, &card_natureObject::getcard_nature_cost_gold).c_str());
    CardPopupUtil::showText(req_stone_ttf_.get(),
                            numberText(current, &card_natureObject::getcard_nature_req_stone).c_str());
    CardPopupUtil::showText(req_level_ttf_.get(),
                            numberText(current, &card_natureObject::getcard_nature_req_card_level).c_str());
}

void ViewNatureLayer::on_select_nature1_click(lumen::Ref*, unsigned) { show_nature(1); }
void ViewNatureLayer::on_select_nature2_click(lumen::Ref*, unsigned) { show_nature(2); }
void ViewNatureLayer::on_select_nature3_click(lumen::Ref*, unsigned) { show_nature(3); }
void ViewNatureLayer::on_select_nature4_click(lumen::Ref*, unsigned) { show_nature(4); }
void ViewNatureLayer::on_select_nature5_click(lumen::Ref*, unsigned) { show_nature(5); }
void ViewNatureLayer::on_select_nature6_click(lumen::Ref*, unsigned) { show_nature(6); }
void ViewNatureLayer::on_upgard_nature_click(lumen::Ref*, unsigned) {}

void ViewNatureLayer::onTimelineDone(const std::string& name) {
    // Other timelines end without effect. The layer is only hidden here and stays in its parent.
    if (name == "out") setVisible(false);
}

// The strings are the layout's own node names, so a spelling such as "natrue" has to be changed in
// the layout and here together.
bool ViewNatureLayer::assignMember(lumen::Ref* target, const std::string& name, lumen::Node* node) {
    LAYOUT_MEMBERS_OF(target);
    LAYOUT_MEMBER("team_card_node", lumen::Node, team_card_node_);
    LAYOUT_MEMBER("name_ttf", lumen::Label, name_ttf_);
    LAYOUT_MEMBER("hp_ttf", lumen::Label, hp_ttf_);
    LAYOUT_MEMBER("att_ttf", lumen::Label, att_ttf_);
    LAYOUT_MEMBER("def_ttf", lumen::Label, def_ttf_);
    LAYOUT_MEMBER("speed_ttf", lumen::Label, speed_ttf_);
    LAYOUT_MEMBER("hp_add_ttf", lumen::Label, hp_add_ttf_);
    LAYOUT_MEMBER("att_add_ttf", lumen::Label, att_add_ttf_);
    LAYOUT_MEMBER("def_add_ttf", lumen::Label, def_add_ttf_);
    LAYOUT_MEMBER("speed_add_ttf", lumen::Label, speed_add_ttf_);
    LAYOUT_MEMBER("natrue_icon_sprite", lumen::Sprite, natrue_icon_sprite_);
    LAYOUT_MEMBER("natrue_icon_font_sprite", lumen::Sprite, natrue_icon_font_sprite_);
    LAYOUT_MEMBER("nature_level_ttf", lumen::Label, nature_level_ttf_);
    LAYOUT_MEMBER("next_nature_level_ttf", lumen::Label, next_nature_level_ttf_);
    LAYOUT_MEMBER("natrue_value_ttf", lumen::Label, natrue_value_ttf_);
    LAYOUT_MEMBER("next_natrue_value_ttf", lumen::Label, next_natrue_value_ttf_);
    LAYOUT_MEMBER("req_gold_ttf", lumen::Label, req_gold_ttf_);
    LAYOUT_MEMBER("req_stone_ttf", lumen::Label, req_stone_ttf_);
    LAYOUT_MEMBER("req_level_ttf", lumen::Label, req_level_ttf_);
    return true;
}

lumen::SEL_Control ViewNatureLayer::resolveButtonHandler(lumen::Ref* target, const std::string& name) {
    LAYOUT_HANDLERS_OF(target);
    LAYOUT_HANDLER("on_select_nature1_click", ViewNatureLayer::on_select_nature1_click);
    LAYOUT_HANDLER("on_select_nature2_click", ViewNatureLayer::on_select_nature2_click);
    LAYOUT_HANDLER("on_select_nature3_click", ViewNatureLayer::on_select_nature3_click);
    LAYOUT_HANDLER("on_select_nature4_click", ViewNatureLayer::on_select_nature4_click);
    LAYOUT_HANDLER("on_select_nature5_click", ViewNatureLayer::on_select_nature5_click);
    LAYOUT_HANDLER("on_select_nature6_click", ViewNatureLayer::on_select_nature6_click);
    LAYOUT_HANDLER("on_upgard_nature_click", ViewNatureLayer::on_upgard_nature_click);
    return nullptr;
}
