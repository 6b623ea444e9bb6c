/*
 * Shows one card and flips its row between two timeline views. Loading the layout adds the
 * portrait; after that upload_value copies the card into the labels whenever the row is filled or
 * enters the stage. The card setter draws nothing itself, so a caller follows it with
 * upload_value. The select and card buttons change nothing here: they post the row, from which an
 * observer can read the card.
 */
#include "GameScene/CenterLayer/FriendsInfoCell.h"

#include "GameData/StringConfig.h"
#include "GameScene/CenterLayer/CardPopupUtil.h"
#include "GameScene/CenterLayer/TeamCard.h"
#include "NotificationNames.h"
#include "Util/NodexUtil.h"
#include "engine/core/Engine.h"

namespace {

// Lets showTeamMark work with a layout that binds only some of the sprites.
void showNode(lumen::Node* node, bool visible) {
    if (node != nullptr) node->setVisible(visible);
}

}  // namespace

FriendsInfoCell::~FriendsInfoCell() = default;

void FriendsInfoCell::onNodeLoaded(lumen::Node*, lumen::NodeLoader*) {
    // The portrait goes under card_sprite, so that member has to be bound by now.
    portrait_ = CardPopupUtil::addPortrait(card_sprite_.get());
    if (portrait_ != nullptr) portrait_->setScale(kPortraitScale);
}

void FriendsInfoCell::onEnter() {
    LayoutNode::onEnter();
    // A row may enter the stage before it has a card; it is then drawn by the caller that fills
    // it.
    if (card_) upload_value();
}

void FriendsInfoCell::upload_value() {
    if (!card_) return;
    const card_typeObject* type = card_->get_config();
    // The name is looked up in the string table with the key from the card-type row. Without that
    // row an empty string clears what the label showed for an earlier card.
    const std::string name =
        type != nullptr ? StringConfig::shareConfig()->getString(type->getcard_type_card_name()) : std::string();
    CardPopupUtil::showText(name_ttf_.get(), name.c_str());
    CardPopupUtil::showPortrait(portrait_, card_->get_card_type());
    showTeamMark(card_->get_in_team());
    CardPopupUtil::showNumber(hp_ttf_.get(), card_->get_hp_total());
    CardPopupUtil::showNumber(act_ttf_.get(), card_->get_att_total());
    CardPopupUtil::showNumber(def_ttf_.get(), card_->get_def_total());
    CardPopupUtil::showNumber(spd_ttf_.get(), card_->get_speed_total());
    CardPopupUtil::showNumber(m_pLevel_.get(), card_->get_level());
    // No card-type row, no command cost to show.
    if (type != nullptr)
        CardPopupUtil::showNumber(ts_ttf_.get(), type->getcard_type_req_command());
    else
        CardPopupUtil::showText(ts_ttf_.get(), "");
    CardPopupUtil::showNumber(zdl_ttf_.get(), card_->get_f_capacity());
}

// A member keeps the badge its layout gives; a guard's badge takes the
// guard frame and keeps it.
void FriendsInfoCell::showTeamMark(int inTeam) {
    // An in_team of 2 shows only the captain mark, 1 or 3 only the badge, and another value such
    // as 0 neither. Both sprites are set on each call, so a row given a new card drops the old
    // mark.
    showNode(m_pCaptain_.get(), inTeam == kCaptain);
    showNode(state_sprite_.get(), inTeam == kMember || inTeam == kGuard);
    if (inTeam == kGuard && state_sprite_) NodexUtil::replaceSpriteFrame(state_sprite_.get(), kGuardFrame);
}

void FriendsInfoCell::on_select_view_skill_or_data(lumen::Ref*, unsigned) {
    // The flag tells which view is showing. It starts false, so the first press runs "skill" and
    // sets it true, and the second runs "info" and sets it false. The timeline has to be chosen
    // before the flag turns.
    runTimeline(skill_shown_ ? kInfoView : kSkillView);
    skill_shown_ = !skill_shown_;
}

void FriendsInfoCell::on_select_click(lumen::Ref*, unsigned) {
    lumen::Engine::current()->notifications().post(FriendsInfoCell_ON_SELECT_CLICK, this);
}

void FriendsInfoCell::on_card_click(lumen::Ref*, unsigned) {
    lumen::Engine::current()->notifications().post(FriendsInfoCell_ON_CARD_CLICK, this);
}

bool FriendsInfoCell::assignMember(lumen::Ref* target, const std::string& name, lumen::Node* node) {
    LAYOUT_MEMBERS_OF(target);
    LAYOUT_MEMBER("card_sprite", lumen::Sprite, card_sprite_);
    LAYOUT_MEMBER("name_ttf", lumen::Label, name_ttf_);
    LAYOUT_MEMBER("state_sprite", lumen::Sprite, state_sprite_);
    LAYOUT_MEMBER("m_pCaptain", lumen::Sprite, m_pCaptain_);
    LAYOUT_MEMBER("ts_ttf", lumen::Label, ts_ttf_);
    LAYOUT_MEMBER("zdl_ttf", lumen::Label, zdl_ttf_);
    LAYOUT_MEMBER("hp_ttf", lumen::Label, hp_ttf_);
    LAYOUT_MEMBER("act_ttf", lumen::Label, act_ttf_);
    LAYOUT_MEMBER("def_ttf", lumen::Label, def_ttf_);
    LAYOUT_MEMBER("spd_ttf", lumen::Label, spd_ttf_);
    LAYOUT_MEMBER("m_pLevel", lumen::Label, m_pLevel_);
    // The layout names count from 1 and the array from 0, so skill_sprite_4 lands at index 3.
    LAYOUT_MEMBER("skill_sprite_1", lumen::Sprite, skill_sprite_[0]);
    LAYOUT_MEMBER("skill_sprite_2", lumen::Sprite, skill_sprite_[1]);
    LAYOUT_MEMBER("skill_sprite_3", lumen::Sprite, skill_sprite_[2]);
    LAYOUT_MEMBER("skill_sprite_4", lumen::Sprite, skill_sprite_[3]);
    return true;
}

lumen::SEL_Control FriendsInfoCell::resolveButtonHandler(lumen::Ref* target, const std::string& name) {
    LAYOUT_HANDLERS_OF(target);
    LAYOUT_HANDLER("on_select_view_skill_or_data", FriendsInfoCell::on_select_view_skill_or_data);
    LAYOUT_HANDLER("on_select_click", FriendsInfoCell::on_select_click);
    LAYOUT_HANDLER("on_card_click", FriendsInfoCell::on_card_click);
    return nullptr;
}
