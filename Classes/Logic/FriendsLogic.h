#pragma once
// The social features' logic object: the friend list, friend requests
// (their count, list and answers), recommendations and the search by name,
// the daily activity gift between friends, another player's team, the
// friends that can join an instance battle, and mail (one page of the list,
// reading, sending, deleting).
//
// Screens call the senders; the replies come back through the sixteen
// handlers registered once, which keep the last lists, show the result texts
// and post the notifications the screens observe. After an action the
// cached lists are updated in place, so a screen redraws at once without
// asking for the list again.
#include <string>

#include "Logic/LogicHandlerTable.h"
#include "engine/base/Array.h"
#include "engine/base/Ref.h"
#include "engine/base/RefPtr.h"

class FriendsLogic : public lumen::Ref {
public:
    // The one instance; the first call builds it and runs init().
    static FriendsLogic* share();
    // Releases the instance when one exists and forgets it.
    static void clear();
    // Registers the sixteen reply handlers, in table order.
    void init();
    // Un-registers every handler of the instance, then drops its count.
    void release();

    // Friends that can join an instance battle (other_role_pObject).
    virtual lumen::Array* get_invide_in_team_list() const { return invide_in_team_list_.get(); }
    virtual void set_invide_in_team_list(lumen::Array* list);
    // Kept for the invitation screen; this object never reads it.
    virtual int get_curr_select_in_team() const { return curr_select_in_team_; }
    virtual void set_curr_select_in_team(int value) { curr_select_in_team_ = value; }
    // The last recommendation list or search result (other_role_pObject).
    virtual lumen::Array* get_recommend_friend_list() const { return recommend_friend_list_.get(); }
    virtual void set_recommend_friend_list(lumen::Array* list);
    // Pending friend requests.
    virtual int get_relation_request_count() const { return relation_request_count_; }
    virtual void set_relation_request_count(int value) { relation_request_count_ = value; }
    // relation_friend_request_pObject.
    virtual lumen::Array* get_request_list() const { return request_list_.get(); }
    virtual void set_request_list(lumen::Array* list);
    // relation_friend_pObject.
    virtual lumen::Array* get_relation_friends_list() const { return relation_friends_list_.get(); }
    virtual void set_relation_friends_list(lumen::Array* list);
    // One page of the mail list (mail_list_request_pObject).
    virtual lumen::Array* get_mail_list() const { return mail_list_.get(); }
    virtual void set_mail_list(lumen::Array* list);
    // The page the last mail-list reply returned, and the number of pages.
    virtual int get_curr_mail_page() const { return curr_mail_page_; }
    virtual void set_curr_mail_page(int value) { curr_mail_page_ = value; }
    virtual int get_mail_page_count() const { return mail_page_count_; }
    virtual void set_mail_page_count(int value) { mail_page_count_ = value; }

    // --- senders (each sends one request; the reply comes to a handler)
    void query_friends();
    // Without the waiting overlay: the friends page asks for it in the
    // background.
    void query_relation_request_count();
    void query_relation_request_list();
    void action_answer_friend_request_agree(int request_account_id);
    void action_answer_friend_request_reject(int request_account_id);
    void query_recommend_add_friend();
    void query_relation_role_by_name(const std::string& name);
    void action_add_relation(int role_id);
    void action_remove_relation(int friend_id);
    void action_give_friend_acivity(int friend_id);
    void action_get_avicity(int friend_id);
    void query_other_role_card_list(int account_id);
    void query_battle_copy_invide_in_team();
    // The mail kind is the mail screen's tab, passed through as it is.
    void query_mail_list(int page, int mail_kind);
    void query_mail_info(int mail_id);
    void action_send_mail(int receiver_id, const std::string& title, const std::string& content);
    void action_delete_mail(int mail_id);

    // A new array of the friends whose gift to the player came today (local
    // day) and was not collected today.
    lumen::Array* get_acivity_list() const;

    // --- reply handlers, in their registration order
    void process_query_battle_copy_invide_in_team(lumen::Ref* sender, lumen::Ref* result);
    void process_relation_friend(lumen::Ref* sender, lumen::Ref* result);
    void process_relation_query_recommend_add_friend(lumen::Ref* sender, lumen::Ref* result);
    void process_relation_query_role_by_name(lumen::Ref* sender, lumen::Ref* result);
    void process_relation_request_count(lumen::Ref* sender, lumen::Ref* result);
    void process_relation_request_list(lumen::Ref* sender, lumen::Ref* result);
    void process_other_account_team_card_list(lumen::Ref* sender, lumen::Ref* result);
    void process_query_mail_list(lumen::Ref* sender, lumen::Ref* result);
    void process_query_mail_info(lumen::Ref* sender, lumen::Ref* result);
    void process_delete_mail(lumen::Ref* sender, lumen::Ref* result);
    void process_send_mail(lumen::Ref* sender, lumen::Ref* result);
    void process_get_acivity(lumen::Ref* sender, lumen::Ref* result);
    void process_remove_relation(lumen::Ref* sender, lumen::Ref* result);
    void process_add_relation(lumen::Ref* sender, lumen::Ref* result);
    void process_answer_friend_request(lumen::Ref* sender, lumen::Ref* result);
    void process_friend_give_acivity(lumen::Ref* sender, lumen::Ref* result);

    static const LogicHandlerTable& handlers();

protected:
    FriendsLogic();
    ~FriendsLogic() override = default;

private:
    // The recommendation and search replies fill the same list.
    void storeRecommendations(SEL_SInvocation handler, lumen::Ref* result);

    lumen::RefPtr<lumen::Array> invide_in_team_list_;
    int curr_select_in_team_ = 0;
    lumen::RefPtr<lumen::Array> recommend_friend_list_;
    int relation_request_count_ = 0;
    lumen::RefPtr<lumen::Array> request_list_;
    lumen::RefPtr<lumen::Array> relation_friends_list_;
    lumen::RefPtr<lumen::Array> mail_list_;
    int curr_mail_page_ = 0;
    int mail_page_count_ = 0;
};
