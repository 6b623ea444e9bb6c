#pragma once
// The card logic: quick level-up, card sale, team switches, the team list
// with the role's card unions, and the card details by id; what the team
// and card screens read of the team and the unions.
#include "Logic/LogicHandlerTable.h"
#include "engine/base/Array.h"
#include "engine/base/RefPtr.h"

class card_pObject;

class CardLogic : public lumen::Ref {
public:
    // The one logic object, made (and its handlers registered) on first use.
    static CardLogic* share();
    // Releases the instance when there is one and forgets it.
    static void clear();
    void init();
    // Un-registers every handler of the instance, then drops its count.
    void release();

    // The entries of the last team-list reply (role_card_team_pObject, by team position).
    virtual lumen::Array* get_team_list() const { return team_list_.get(); }
    virtual void set_team_list(lumen::Array* list);
    // The card unions the role has unlocked (role_card_union_pObject).
    virtual lumen::Array* get_card_union_list() const { return card_union_list_.get(); }
    virtual void set_card_union_list(lumen::Array* list);

    // --- requests
    void action_upgrade_to_top(int card_id);
    // Asks for the team list; its reply asks for the union list, whose reply tells the screens.
    void query_card_team_list();
    void action_sell_card_to_system(lumen::Array* card_ids);
    void query_card_union_list();
    void action_switch_team_card_one_by_one(int old_card_id, int new_card_id);
    void action_switch_team_card_one_by_one_for_guard(int old_card_id, int new_card_id);
    void query_card_list_ids(lumen::Array* card_ids);

    // --- replies
    void process_upgrade_to_top(lumen::Ref* sender, lumen::Ref* result);
    void process_sell_card_to_system(lumen::Ref* sender, lumen::Ref* result);
    void process_switch_team_card_one_by_one(lumen::Ref* sender, lumen::Ref* result);
    void process_card_team_list(lumen::Ref* sender, lumen::Ref* result);
    void process_card_union_list(lumen::Ref* sender, lumen::Ref* result);
    void process_card_list_ids(lumen::Ref* sender, lumen::Ref* result);

    // --- lookups on the team list (the cards come from the player's card
    // list; an entry whose card the player no longer holds is skipped)
    // The captain, then the battle team, then the guards, each in team-list order.
    lumen::Array* get_team_list_for_card_pobject();
    lumen::Array* get_team_list_for_role_team();
    lumen::Array* get_team_list_for_guard_team();
    // The card of the last captain entry, or null.
    card_pObject* get_team_list_for_captain();

    // --- lookups on the unions
    bool check_union_is_activity(int union_type);
    // The text ids of the union's row; 0 without a row.
    int get_card_union_name(int union_type);
    int get_card_union_desc(int union_type);
    // The card type ids of every card class of the union at that quality
    // (class id followed by the quality digit), as texts.
    lumen::Array* get_card_type_for_union_type(int union_type, int quality);

    static const LogicHandlerTable& handlers();

protected:
    CardLogic() = default;
    ~CardLogic() override = default;

private:
    // The team entries' cards whose in_team is `in_team`, in team-list order.
    lumen::Array* team_cards(int in_team);

    lumen::RefPtr<lumen::Array> team_list_;
    lumen::RefPtr<lumen::Array> card_union_list_;
};
