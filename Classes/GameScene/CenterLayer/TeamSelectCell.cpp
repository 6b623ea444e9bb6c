/*
 * Draws one card as a list row: portrait, name, team mark and figures, and reports presses on the
 * row as notifications. Loading the layout binds the labels and sprites, then hangs a portrait in
 * the card frame; after that the owner sets a card and calls upload_value, which may be repeated
 * with another card to reuse the row. The row acts on no press itself: it posts itself, and
 * observers read the card from it.
 */
#include "GameScene/CenterLayer/TeamSelectCell.h"

#include "GameData/StringConfig.h"
#include "GameScene/CenterLayer/TeamCard.h"
#include "NotificationNames.h"
#include "Util/NodexUtil.h"
#include "engine/core/Engine.h"

namespace {

// Accepts null because a member stays null when the layout has no node of that name.
void show(lumen::Label* label, int value) {
    if (label != nullptr) label->setString(NodexUtil::intValueToString(value));
}

void showNode(lumen::Node* node, bool visible) {
    if (node != nullptr) node->setVisible(visible);
}

}  // namespace

TeamSelectCell::~TeamSelectCell() = default;

// Needs card_sprite_ already bound. The portrait is centred in the frame, as a child's position
// counts from its parent's lower left corner: a frame of 80 by 60 puts it at (40, 30). If the
// frame or the portrait is missing, portrait_ stays unset and upload_value skips it.
void TeamSelectCell::onNodeLoaded(lumen::Node*, lumen::NodeLoader*) {
    if (!card_sprite_) return;
    TeamCard* portrait = TeamCard::createCCBNodeAndAnmitionmanage("TeamCard", "TeamCard");
    if (portrait == nullptr) return;
    lumen::Size area = card_sprite_->contentSize();
    portrait->setPosition(area.width / 2, area.height / 2);
    portrait->setScale(kPortraitScale);
    card_sprite_->addChild(portrait);
    portrait_ = portrait;
}

// Refreshes a row that got its card before entering, or that comes back after the card's figures
// changed; a row with no card yet is left as it is.
void TeamSelectCell::onEnter() {
    LayoutNode::onEnter();
    if (card_) upload_value();
}

void TeamSelectCell::upload_value() {
    if (!card_) return;
    // The config can be null. The name then becomes empty and ts_ttf_ shows 0, so a reused row
    // keeps nothing of its previous card there; the other figures come from the card itself.
    const card_typeObject* type = card_->get_config();
    if (name_ttf_) {
        name_ttf_->setString(type != nullptr ? StringConfig::shareConfig()->getString(type->getcard_type_card_name())
                                             : std::string());
    }
    if (portrait_ != nullptr) {
        // Despite the setter's name, the portrait takes the card's type, not the id of the
        // player's own card.
        portrait_->set_card_id(card_->get_card_type());
        portrait_->upload_value();
    }
    showTeamMark(card_->get_in_team());
    show(hp_ttf_.get(), card_->get_hp_total());
    show(act_ttf_.get(), card_->get_att_total());
    show(def_ttf_.get(), card_->get_def_total());
    show(spd_ttf_.get(), card_->get_speed_total());
    show(ts_ttf_.get(), type != nullptr ? type->getcard_type_req_command() : 0);
    show(zdl_ttf_.get(), card_->get_f_capacity());
    show(m_pLevel_.get(), card_->get_level());
}

// The captain has a sprite of his own, while battle team and guards share state_sprite_ with
// different frames. For a guard, the captain sprite is hidden and state_sprite_ shows the guard
// frame; a card in none of these roles hides both.
void TeamSelectCell::showTeamMark(int inTeam) {
    showNode(captain_sprite_.get(), inTeam == kCaptain);
    const char* frame = inTeam == kBattleTeam  ? "ui_duiwu_yishangzhen.png"
                        : inTeam == kGuardTeam ? "ui_duiwu_shouhuteam.png"
                                               : nullptr;
    // Set in both directions, since a reused row may still show the mark of the card before.
    showNode(state_sprite_.get(), frame != nullptr);
    if (frame != nullptr && state_sprite_) NodexUtil::replaceSpriteFrame(state_sprite_.get(), frame);
}

// Covers these three buttons only; select_btn_ and m_pEnterStageBtn_ keep their state.
void TeamSelectCell::setCellBtnVisiable(bool visible) {
    showNode(uplevel_btn_.get(), visible);
    showNode(view_btn_.get(), visible);
    showNode(m_pQuityBtn_.get(), visible);
}

// Changes the stored flag and the sprite together. Calling showCardSellSelectSprite directly moves
// the sprite alone and leaves selected_ as it was.
void TeamSelectCell::setSellState(bool selected) {
    selected_ = selected;
    showCardSellSelectSprite(selected);
}

void TeamSelectCell::showCardSellSelectSprite(bool visible) { showNode(m_pSellSelect_.get(), visible); }

// Sends the row, not the card: observers such as TeamPickerLayer::rowCard cast the object to
// TeamSelectCell and get null for anything else.
void TeamSelectCell::post(const char* name) { lumen::Engine::current()->notifications().post(name, this); }

void TeamSelectCell::on_select_click(lumen::Ref*, unsigned) { post(TEAMSELECTCELL_ON_SELECT_CLICK); }
void TeamSelectCell::on_card_click(lumen::Ref*, unsigned) { post(TEAMSELECTCELL_ON_CARD_CLICK); }
void TeamSelectCell::on_levelUp_click(lumen::Ref*, unsigned) { post(card_levelUp_click); }
void TeamSelectCell::on_qualityUp_click(lumen::Ref*, unsigned) { post(card_qualityUp_click); }

// m_pSellSelect is bound as a plain Node because only its visibility is used, so the layout may
// use any node type for it.
bool TeamSelectCell::assignMember(lumen::Ref* target, const std::string& name, lumen::Node* node) {
    LAYOUT_MEMBERS_OF(target);
    LAYOUT_MEMBER("card_sprite", lumen::Sprite, card_sprite_);
    LAYOUT_MEMBER("name_ttf", lumen::Label, name_ttf_);
    LAYOUT_MEMBER("state_sprite", lumen::Sprite, state_sprite_);
    LAYOUT_MEMBER("captain_sprite", lumen::Sprite, captain_sprite_);
    LAYOUT_MEMBER("ts_ttf", lumen::Label, ts_ttf_);
    LAYOUT_MEMBER("zdl_ttf", lumen::Label, zdl_ttf_);
    LAYOUT_MEMBER("hp_ttf", lumen::Label, hp_ttf_);
    LAYOUT_MEMBER("act_ttf", lumen::Label, act_ttf_);
    LAYOUT_MEMBER("def_ttf", lumen::Label, def_ttf_);
    LAYOUT_MEMBER("spd_ttf", lumen::Label, spd_ttf_);
    LAYOUT_MEMBER("m_pLevel", lumen::Label, m_pLevel_);
    LAYOUT_MEMBER("uplevel_btn", lumen::Button, uplevel_btn_);
    LAYOUT_MEMBER("view_btn", lumen::Button, view_btn_);
    LAYOUT_MEMBER("m_pQuityBtn", lumen::Button, m_pQuityBtn_);
    LAYOUT_MEMBER("m_pSellSelect", lumen::Node, m_pSellSelect_);
    LAYOUT_MEMBER("select_btn", lumen::Button, select_btn_);
    LAYOUT_MEMBER("m_pEnterStageBtn", lumen::Button, m_pEnterStageBtn_);
    return true;
}

lumen::SEL_Control TeamSelectCell::resolveButtonHandler(lumen::Ref* target, const std::string& name) {
    LAYOUT_HANDLERS_OF(target);
    LAYOUT_HANDLER("on_select_click", TeamSelectCell::on_select_click);
    LAYOUT_HANDLER("on_card_click", TeamSelectCell::on_card_click);
    LAYOUT_HANDLER("on_qualityUp_click", TeamSelectCell::on_qualityUp_click);
    LAYOUT_HANDLER("on_levelUp_click", TeamSelectCell::on_levelUp_click);
    return nullptr;
}
