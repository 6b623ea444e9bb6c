#pragma once
// The pushes of a running battle, turned into records: the battle's actions,
// stage results and final result queue up, oldest first, for the battle
// scene to play from the head (it removes what it plays); a world-boss
// award is posted as "world_boss_result_callback" with its award ids, and a
// world-boss damage line joins the world-boss list. Each server has its own
// push receiver, from creation until it is destroyed, so two live servers
// both hear every push.
#include <functional>

#include "Logic/Push/BattPushLogic.h"
#include "engine/base/Array.h"
#include "engine/base/Ref.h"
#include "engine/base/RefPtr.h"

class BattleServer : public lumen::Ref {
public:
    // The push kinds ("action_type").
    static constexpr int kPushAction = 1;
    static constexpr int kPushResult = 2;
    static constexpr int kPushStageResult = 4;
    static constexpr int kPushWorldBossAward = 5;
    static constexpr int kPushWorldBossDamage = 6;

    // The keys of a world-boss damage line.
    static constexpr const char* kDamageName = "name";
    static constexpr const char* kDamageAmount = "damage";
    static constexpr const char* kDamageHp = "hp";

    // Told of each record queued, on the engine thread (the desktop host
    // prints them); one at a time, an empty one stops.
    using Watcher = std::function<void(lumen::Ref* record)>;
    static void setWatcher(Watcher watcher);

    static BattleServer* create();
    void init();

    // Dictionaries {"name", "damage", "hp"}, oldest first.
    virtual lumen::Array* get_world_boss_push_reuslt_list() const { return world_boss_list_.get(); }
    virtual void set_world_boss_push_reuslt_list(lumen::Array* list) { world_boss_list_ = list; }
    // BattlePushData, BattleStageResultObject and BattleResultObject records,
    // oldest first.
    virtual lumen::Array* get_push_reuslt_list() const { return records_.get(); }
    virtual void set_push_reuslt_list(lumen::Array* list) { records_ = list; }
    virtual BattPushLogic* get_push_logic() const { return receiver_; }
    // Keeps the receiver; one kept before leaves the push list.
    virtual void set_push_logic(BattPushLogic* receiver);

    // The receiver's target: one push, its change set already applied.
    void process_push_logic_reuslt(lumen::Ref* receiver, lumen::Ref* push);

protected:
    ~BattleServer() override;

private:
    void queue(lumen::Ref* record);
    void queueWorldBossAward(const std::string& data);
    void appendWorldBossDamage(const std::string& data);

    lumen::RefPtr<lumen::Array> world_boss_list_;
    lumen::RefPtr<lumen::Array> records_;
    // Retained by hand: it must leave the push list when let go.
    BattPushLogic* receiver_ = nullptr;
};
