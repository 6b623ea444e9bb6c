/*
 * Answers a friend request from its row: each button passes the requester's account id to
 * FriendsLogic, one as agreement, the other as rejection. The row neither changes nor removes
 * itself here.
 */
#include "GameScene/CenterLayer/FriendsRequestCell.h"

#include "Logic/FriendsLogic.h"

FriendsRequestCell::~FriendsRequestCell() = default;

void FriendsRequestCell::on_agree_click(lumen::Ref*, unsigned) {
    relation_friend_request_pObject* request = get_other_role_object();
    // An empty row has no account id to answer with, so the click ends here.
    LM_GUARD(request != nullptr);
    FriendsLogic::share()->action_answer_friend_request_agree(request->get_request_account_id());
}

void FriendsRequestCell::on_reject_click(lumen::Ref*, unsigned) {
    relation_friend_request_pObject* request = get_other_role_object();
    LM_GUARD(request != nullptr);
    FriendsLogic::share()->action_answer_friend_request_reject(request->get_request_account_id());
}

lumen::SEL_Control FriendsRequestCell::resolveButtonHandler(lumen::Ref* target, const std::string& name) {
    LAYOUT_HANDLERS_OF(target);
    LAYOUT_HANDLER("on_agree_click", FriendsRequestCell::on_agree_click);
    LAYOUT_HANDLER("on_reject_click", FriendsRequestCell::on_reject_click);
    return nullptr;
}
