#pragma once
// The battle and competition logic: every battle the client launches
// (treasure snatching, instance nodes, the pass-level tower, the arena; the
// road to victory's launch reply lands here too) and the answer at game
// entry whether the role is still inside a battle, both of which open the
// battle page; and the cached state of the tower, the snatch targets, the
// enemies and the arena that their screens read after the notifications.
#include "Logic/LogicHandlerTable.h"
#include "PoCpp/arena_role_pObject.h"
#include "PoCpp/battle_pass_level_log_pObject.h"
#include "engine/base/Array.h"
#include "engine/base/Ref.h"
#include "engine/base/RefPtr.h"

class BaseReusltData;

class IndianaLogic : public lumen::Ref {
public:
    // The battle types the launches send.
    enum BattleType { kRob = 1, kBattleCopy = 2, kPassLevel = 3, kArena = 5, kRoadToVictory = 6 };
    // The battle page's z on the in-game root.
    static constexpr int kBattleZ = 4;
    // Tower resets a day.
    static constexpr int kDayResets = 2;

    // The one instance; the first call builds it and runs init().
    static IndianaLogic* share();
    // Releases the instance when one exists and forgets it.
    static void clear();
    // Registers the twelve reply handlers, in table order.
    void init();
    // Un-registers every handler of the instance, then drops its count.
    void release();

    // --- the cached results (a setter handed what it holds keeps it)
    // The tower state, with the row of the level after the last one passed.
    virtual battle_pass_level_log_pObject* get_battle_pass_level_log() const { return battle_pass_level_log_.get(); }
    virtual void set_battle_pass_level_log(battle_pass_level_log_pObject* log) { battle_pass_level_log_ = log; }
    // battle_pass_level_rank_pObject.
    virtual lumen::Array* get_battle_pass_level_rank_list() const { return battle_pass_level_rank_list_.get(); }
    virtual void set_battle_pass_level_rank_list(lumen::Array* list) { battle_pass_level_rank_list_ = list; }
    // The snatch targets (other_role_pObject).
    virtual lumen::Array* get_rob_role_list() const { return rob_role_list_.get(); }
    virtual void set_rob_role_list(lumen::Array* list) { rob_role_list_ = list; }
    // other_role_pObject.
    virtual lumen::Array* get_relation_enemy_list() const { return relation_enemy_list_.get(); }
    virtual void set_relation_enemy_list(lumen::Array* list) { relation_enemy_list_ = list; }
    // The arena opponents (other_role_pObject), the reply's last one first.
    virtual lumen::Array* get_arena_challange() const { return arena_challange_.get(); }
    virtual void set_arena_challange(lumen::Array* list) { arena_challange_ = list; }
    // The role's own arena standing.
    virtual arena_role_pObject* get_arena_role_object() const { return arena_role_object_.get(); }
    virtual void set_arena_role_object(arena_role_pObject* role) { arena_role_object_ = role; }
    // other_role_pObject, by rank value, highest first.
    virtual lumen::Array* get_arena_top_list() const { return arena_top_list_.get(); }
    virtual void set_arena_top_list(lumen::Array* list) { arena_top_list_ = list; }

    // --- senders (each sends one request; the reply comes to a handler)
    void query_role_in_battle();
    void query_battle_pass_level_log();
    // The snatch kind is the snatch screen's tab (1 to 6).
    void query_indiana(int rob_kind);
    void query_battle_pass_level_rank_list();
    void action_battle_pass_level(int level);
    void action_battle_pass_level_reset();
    void action_battle_pass_level_wipe(int level);
    void action_battle_pass_level_wipe_get_award();
    void action_battle_rob(int role_id, int role_rob, int rob_type);
    void query_relation_enemy_list();
    void query_arena_can_challenge();
    void query_arena_top();
    void action_battle_arena(int role_id);
    void action_rank_reward();
    // The invited friend's account id, or 0.
    void action_battle_copy(int node_id, int invited_account_id);

    // --- reads of the cached tower state (0 or false without a log or row)
    int get_battle_pass_level_curr() const;
    int get_battle_pass_level_max() const;
    int get_battle_pass_level_reward_exp() const;
    int get_battle_pass_level_reward_gold() const;
    int get_battle_pass_level_reward_stone() const;
    int get_battle_pass_level_reward_diamond() const;
    int get_battle_pass_level_reward_item1() const;
    int get_battle_pass_level_reward_item2() const;
    int get_battle_pass_level_reward_item3() const;
    // Resets left today (local day).
    int get_challenge_count() const;
    // Seconds until the running sweep ends, never below 0.
    int get_battle_pass_level_wipe_end_time() const;
    // A sweep was started and has ended: its award can be collected.
    bool get_check_battle_pass_level_wipe_reward() const;
    // The pass-level reward rows.
    lumen::Array* get_battle_reward_list() const;

    // --- reply handlers, in their registration order
    void process_battle_pass_level_log(lumen::Ref* sender, lumen::Ref* result);
    void process_query_rob(lumen::Ref* sender, lumen::Ref* result);
    void process_query_battle_pass_level_rank_list(lumen::Ref* sender, lumen::Ref* result);
    void process_battle_info(lumen::Ref* sender, lumen::Ref* result);
    void process_battle_pass_level_reset(lumen::Ref* sender, lumen::Ref* result);
    void process_battle_pass_level_wipe(lumen::Ref* sender, lumen::Ref* result);
    void process_battle_pass_level_wipe_get_award(lumen::Ref* sender, lumen::Ref* result);
    void process_relation_enemy_list(lumen::Ref* sender, lumen::Ref* result);
    void process_query_arena_can_challenge(lumen::Ref* sender, lumen::Ref* result);
    void process_query_arena_top(lumen::Ref* sender, lumen::Ref* result);
    void process_query_role_in_battle(lumen::Ref* sender, lumen::Ref* result);
    void process_rank_reward(lumen::Ref* sender, lumen::Ref* result);

    static const LogicHandlerTable& handlers();

protected:
    IndianaLogic() = default;
    ~IndianaLogic() override = default;

private:
    // Shows the battle of the reply's battle id as the current page; false
    // when the battle page cannot be built.
    static bool openBattle(BaseReusltData* reply);
    // The config row of the tower log (null without a log).
    battle_pass_levelObject* levelRow() const;
    // One award of that row; 0 without it.
    int levelReward(int (battle_pass_levelObject::*award)() const) const;

    lumen::RefPtr<battle_pass_level_log_pObject> battle_pass_level_log_;
    lumen::RefPtr<lumen::Array> battle_pass_level_rank_list_;
    lumen::RefPtr<lumen::Array> rob_role_list_;
    lumen::RefPtr<lumen::Array> relation_enemy_list_;
    lumen::RefPtr<lumen::Array> arena_challange_;
    lumen::RefPtr<arena_role_pObject> arena_role_object_;
    lumen::RefPtr<lumen::Array> arena_top_list_;
};
