/*
 * Draws one friend's row and carries out its buttons on the record the row holds when pressed. The
 * mail and team buttons build a popup, fill it from that record and only then add it to the
 * in-game root. The remove and gift buttons just pass the friend id to FriendsLogic. These
 * handlers do not redraw the row themselves, so the gift button changes only when upload_value
 * runs again.
 */
#include "GameScene/CenterLayer/FriendsCell.h"

#include "GameLayer.h"
#include "GameScene/CenterLayer/FriendsInfoLayer.h"
#include "GameScene/CenterLayer/MailSendLayer.h"
#include "Logic/FriendsLogic.h"
#include "Util/TimeUtil.h"

namespace {

// A popup of a friend row over everything on the in-game root.
void openOnGame(lumen::Node* popup) {
    GameLayer* game = GameLayer::shareScene();
    LM_GUARD(game != nullptr && popup != nullptr);
    game->addChild(popup, FriendsCell::kPopupZ);
}

}  // namespace

FriendsCell::~FriendsCell() = default;

void FriendsCell::upload_value() {
    relation_friend_pObject* friend_ = get_relation_friend_object();
    // Without a record the row stays as it was last drawn.
    if (friend_ == nullptr) return;
    FriendsRow::upload_value();
    // One gift a day per friend: the button goes once today's is given.
    const bool given = TimeUtil::is_the_same_day(friend_->get_last_give_to_date(), TimeUtil::get_system_tick_m());
    // Both flags are set on every draw, to true as well as to false, because a row refilled with
    // another friend would otherwise keep the former one's hidden button.
    if (acivity_btn_) {
        acivity_btn_->setVisible(!given);
        acivity_btn_->setTouchEnabled(!given);
    }
}

void FriendsCell::on_send_message_click(lumen::Ref*, unsigned) {
    relation_friend_pObject* friend_ = get_relation_friend_object();
    LM_GUARD(friend_ != nullptr);
    MailSendLayer* writer = MailSendLayer::createCCBNodeAndAnmitionmanage("MailSendLayer", "MailSendLayer");
    LM_GUARD(writer != nullptr);
    writer->set_account_id(friend_->get_friend_id());
    writer->set_to_name_string(friend_->get_friend_name());
    openOnGame(writer);
}

void FriendsCell::on_send_delete_click(lumen::Ref*, unsigned) {
    relation_friend_pObject* friend_ = get_relation_friend_object();
    LM_GUARD(friend_ != nullptr);
    FriendsLogic::share()->action_remove_relation(friend_->get_friend_id());
}

void FriendsCell::on_send_to_activity_click(lumen::Ref*, unsigned) {
    relation_friend_pObject* friend_ = get_relation_friend_object();
    LM_GUARD(friend_ != nullptr);
    FriendsLogic::share()->action_give_friend_acivity(friend_->get_friend_id());
}

void FriendsCell::on_view_info_click(lumen::Ref*, unsigned) {
    relation_friend_pObject* friend_ = get_relation_friend_object();
    LM_GUARD(friend_ != nullptr);
    FriendsInfoLayer* team = FriendsInfoLayer::createCCBNodeAndAnmitionmanage("FriendsInfoLayer", "FriendsInfoLayer");
    LM_GUARD(team != nullptr);
    // Has to come before openOnGame: the popup reads its friend when it enters the stage, and
    // without one it sends no request and leaves its labels alone.
    team->set_relation_friend_object(friend_);
    openOnGame(team);
}

bool FriendsCell::assignMember(lumen::Ref* target, const std::string& name, lumen::Node* node) {
    LAYOUT_MEMBERS_OF(target);
    LAYOUT_MEMBER("acivity_btn", lumen::Button, acivity_btn_);
    // Names other than the gift button belong to the base row, which binds its own members.
    return FriendsRow::assignMember(target, name, node);
}

lumen::SEL_Control FriendsCell::resolveButtonHandler(lumen::Ref* target, const std::string& name) {
    LAYOUT_HANDLERS_OF(target);
    LAYOUT_HANDLER("on_send_message_click", FriendsCell::on_send_message_click);
    LAYOUT_HANDLER("on_send_delete_click", FriendsCell::on_send_delete_click);
    LAYOUT_HANDLER("on_send_to_activity_click", FriendsCell::on_send_to_activity_click);
    LAYOUT_HANDLER("on_view_info_click", FriendsCell::on_view_info_click);
    return nullptr;
}
