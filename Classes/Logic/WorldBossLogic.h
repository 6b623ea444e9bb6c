#pragma once
// The world-boss logic: the boss and award tables, the world-boss queries
// (the bosses, the rankings, the players present, the awards, the attack
// cooldown), the cooldown reset and the attacks, and the award ids that
// arrive by push after a boss fight. The replies are relayed to the
// world-boss screens as notifications with their payloads; only the tables
// and the pushed award ids are kept.
#include "Logic/LogicHandlerTable.h"
#include "engine/base/Array.h"
#include "engine/base/Ref.h"
#include "engine/base/RefPtr.h"

class WorldBossLogic : public lumen::Ref {
public:
    // The buff type of the attack cooldown.
    static constexpr int kCooldownBuff = 3;
    // The drop types an attack's drops are counted by.
    static constexpr int kGoldDrop = 1;
    static constexpr int kStoneDrop = 3;

    // The one instance; the first call builds it and runs init().
    static WorldBossLogic* share();
    // Releases the instance when one exists and forgets it.
    static void clear();
    // Registers the eight reply handlers in table order, observes the award
    // push, reads the two tables and starts with no award ids.
    void init();
    // Un-registers every handler and the observer, then drops its count.
    void release();

    // --- the kept objects (a setter handed what it holds keeps it)
    // Every boss_battleObject row of "boss_battle.json".
    virtual lumen::Array* get_world_boss_config() const { return world_boss_config_.get(); }
    virtual void set_world_boss_config(lumen::Array* rows) { world_boss_config_ = rows; }
    // Every boss_battle_awardObject row of "boss_battle_award.json".
    virtual lumen::Array* get_world_boss_award_config() const { return world_boss_award_config_.get(); }
    virtual void set_world_boss_award_config(lumen::Array* rows) { world_boss_award_config_ = rows; }
    // The award ids of the last award push; the home page empties it once
    // it has shown them.
    virtual lumen::Array* get_world_boss_reuslt_list() const { return world_boss_reuslt_list_.get(); }
    virtual void set_world_boss_reuslt_list(lumen::Array* ids) { world_boss_reuslt_list_ = ids; }

    // --- senders (each sends one request; the reply comes to a handler).
    // What the id arguments name is the world-boss screens' matter.
    void action_world_boss();
    void action_world_boss_buff();
    void action_world_boss_role_count(int id);
    void action_world_boss_rank(int id);
    void action_world_boss_role_rank(int id);
    void action_world_boss_reward(int id);
    // 1 entering the world-boss page, 2 leaving it; no reply handling.
    void enter_world_boss_layer(int id);
    // Pays diamonds to end the attack cooldown.
    void reset_by_diamond();
    void action_world_boss_auto_fight(int target);
    void attack_world_boss(int target);

    // The total life of the boss row with that id; 1 when there is none.
    int getBossHP(int boss_id) const;

    // --- reply handlers, in their registration order
    void process_action_world_boss(lumen::Ref* sender, lumen::Ref* result);
    void process_action_world_boss_rank(lumen::Ref* sender, lumen::Ref* result);
    void process_action_world_boss_role_rank(lumen::Ref* sender, lumen::Ref* result);
    void process_action_world_boss_role_count(lumen::Ref* sender, lumen::Ref* result);
    void process_action_world_boss_reward(lumen::Ref* sender, lumen::Ref* result);
    void process_action_world_boss_buff(lumen::Ref* sender, lumen::Ref* result);
    void process_action_world_boss_reset_CD(lumen::Ref* sender, lumen::Ref* result);
    void world_boss_auto_fight_callback(lumen::Ref* sender, lumen::Ref* result);
    // The award push's observer: an array of award ids is kept.
    void world_boss_result_callback(lumen::Ref* ids);

    static const LogicHandlerTable& handlers();

protected:
    WorldBossLogic() = default;
    ~WorldBossLogic() override = default;

private:
    // The first award row of that id, or null.
    lumen::Ref* awardRow(int id) const;

    lumen::RefPtr<lumen::Array> world_boss_config_;
    lumen::RefPtr<lumen::Array> world_boss_award_config_;
    lumen::RefPtr<lumen::Array> world_boss_reuslt_list_;
};
