/*
 * Fills one tab with the figures of a card type, without touching a card the player owns. The
 * owner sets the card type first and then calls upload_value, because the setter only stores the
 * number and draws nothing. The labels arrive through assignMember while the layout is read, so
 * they have to be bound before upload_value has anything to write into.
 */
#include "GameScene/CenterLayer/NewViewNatureLayer.h"

#include "GameData/CardConfig.h"
#include "GameData/StringConfig.h"
#include "GameScene/CenterLayer/CardPopupUtil.h"
#include "Logic/CardLogic.h"

namespace {

// The text of a union's name; an empty slot (id 0) or a union without a
// row shows nothing.
std::string unionName(int unionId) {
    // Both zero checks come before the lookups, so CardLogic and StringConfig are only asked about
    // non-zero ids.
    const int nameId = unionId != 0 ? CardLogic::share()->get_card_union_name(unionId) : 0;
    return nameId != 0 ? StringConfig::shareConfig()->getString(nameId) : std::string();
}

}  // namespace

NewViewNatureLayer::~NewViewNatureLayer() = default;

void NewViewNatureLayer::upload_value() {
    CardConfig* config = CardConfig::shareConfig();
    card_typeObject* row = config->query_card_type_config_card_id(card_type_);
    // Returning before the first label is written means that a second call with an unknown type
    // keeps the previous type's figures on the tab.
    if (row == nullptr) return;
    CardPopupUtil::showNumber(lvl_ttf_.get(), 1);
    CardPopupUtil::showNumber(ts_ttf_.get(), row->getcard_type_req_command());
    // The level passed here has to match the 1 written into lvl_ttf_ above, or the figures would
    // belong to another level than the one shown.
    CardPopupUtil::showStats(CardPopupUtil::statsAt(*row, 1), hp_ttf_.get(), att_ttf_.get(), def_ttf_.get(),
                             speed_ttf_.get());
    // The natures are a fixed text, not a value from the row, so they are the same for each card
    // type.
    for (auto& label : nature_ttf_) CardPopupUtil::showText(label.get(), "01");

    // The class is the card type without its last digit: types 1230 to 1239 all divide to 123 and
    // share one row of unions.
    card_union_by_class_idObject* unions = config->query_card_union_by_class_id(card_type_ / 10);
    // A class without a row becomes four zeros, which unionName turns into empty texts, so the
    // labels are blanked instead of keeping names from an earlier type.
    const int ids[kUnions] = {
        unions ? unions->getcard_union_by_class_id_union_id_1() : 0,
        unions ? unions->getcard_union_by_class_id_union_id_2() : 0,
        unions ? unions->getcard_union_by_class_id_union_id_3() : 0,
        unions ? unions->getcard_union_by_class_id_union_id_4() : 0,
    };
    for (int k = 0; k < kUnions; ++k) {
        CardPopupUtil::showText(m_pSkillLabel_[static_cast<size_t>(k)].get(), unionName(ids[k]).c_str());
    }
}

void NewViewNatureLayer::on_select_nature_click(lumen::Ref*, unsigned) {}

bool NewViewNatureLayer::assignMember(lumen::Ref* target, const std::string& name, lumen::Node* node) {
    LAYOUT_MEMBERS_OF(target);
    LAYOUT_MEMBER("lvl_ttf", lumen::Label, lvl_ttf_);
    LAYOUT_MEMBER("hp_ttf", lumen::Label, hp_ttf_);
    LAYOUT_MEMBER("att_ttf", lumen::Label, att_ttf_);
    LAYOUT_MEMBER("def_ttf", lumen::Label, def_ttf_);
    LAYOUT_MEMBER("speed_ttf", lumen::Label, speed_ttf_);
    LAYOUT_MEMBER("ts_ttf", lumen::Label, ts_ttf_);
    LAYOUT_MEMBER("team_card_node", lumen::Node, team_card_node_);
    // The layout counts its icons and labels from 1 and the arrays count from 0, so
    // "nature_icon_6_sprite" belongs at index 5.
    LAYOUT_MEMBER("nature_icon_1_sprite", lumen::Sprite, nature_icon_[0]);
    LAYOUT_MEMBER("nature_icon_2_sprite", lumen::Sprite, nature_icon_[1]);
    LAYOUT_MEMBER("nature_icon_3_sprite", lumen::Sprite, nature_icon_[2]);
    LAYOUT_MEMBER("nature_icon_4_sprite", lumen::Sprite, nature_icon_[3]);
    LAYOUT_MEMBER("nature_icon_5_sprite", lumen::Sprite, nature_icon_[4]);
    LAYOUT_MEMBER("nature_icon_6_sprite", lumen::Sprite, nature_icon_[5]);
    LAYOUT_MEMBER("nature1_ttf", lumen::Label, nature_ttf_[0]);
    LAYOUT_MEMBER("nature2_ttf", lumen::Label, nature_ttf_[1]);
    LAYOUT_MEMBER("nature3_ttf", lumen::Label, nature_ttf_[2]);
    LAYOUT_MEMBER("nature4_ttf", lumen::Label, nature_ttf_[3]);
    LAYOUT_MEMBER("nature5_ttf", lumen::Label, nature_ttf_[4]);
    LAYOUT_MEMBER("nature6_ttf", lumen::Label, nature_ttf_[5]);
    LAYOUT_MEMBER("m_pSkillLabel1", lumen::Label, m_pSkillLabel_[0]);
    LAYOUT_MEMBER("m_pSkillLabel2", lumen::Label, m_pSkillLabel_[1]);
    LAYOUT_MEMBER("m_pSkillLabel3", lumen::Label, m_pSkillLabel_[2]);
    LAYOUT_MEMBER("m_pSkillLabel4", lumen::Label, m_pSkillLabel_[3]);
    return true;
}

lumen::SEL_Control NewViewNatureLayer::resolveButtonHandler(lumen::Ref* target, const std::string& name) {
    LAYOUT_HANDLERS_OF(target);
    // The six names share one handler, which ignores its sender and so could not tell the buttons
    // apart.
    LAYOUT_HANDLER("on_select_nature1_click", NewViewNatureLayer::on_select_nature_click);
    LAYOUT_HANDLER("on_select_nature2_click", NewViewNatureLayer::on_select_nature_click);
    LAYOUT_HANDLER("on_select_nature3_click", NewViewNatureLayer::on_select_nature_click);
    LAYOUT_HANDLER("on_select_nature4_click", NewViewNatureLayer::on_select_nature_click);
    LAYOUT_HANDLER("on_select_nature5_click", NewViewNatureLayer::on_select_nature_click);
    LAYOUT_HANDLER("on_select_nature6_click", NewViewNatureLayer::on_select_nature_click);
    return nullptr;
}
