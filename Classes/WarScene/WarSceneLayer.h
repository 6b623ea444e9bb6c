#pragma once
// A second battle page that no screen opens yet. While it lives it has a
// push receiver of its own (so each push's change set is applied once more)
// and keeps the pushes of battle actions (1), battle results (2) and stage
// results (4) in its own list, as they came; other kinds are ignored. It
// listens for the battle-info reply from construction to destruction, asks
// for the battle's info once, from its first update, and sends the
// union-skill launch when the skill is used.
#include <string>
#include <vector>

#include "engine/base/RefPtr.h"
#include "engine/scene/Layer.h"

class BattPushLogic;
class PushData;

class WarSceneLayer : public lumen::Layer {
public:
    // The push kinds the page keeps.
    static constexpr int kBattleAction = 1;
    static constexpr int kBattleResult = 2;
    static constexpr int kStageResult = 4;

    static WarSceneLayer* create() { return lumen::createNode<WarSceneLayer>(); }
    bool init() override;

    int get_battle_id() const { return battle_id_; }
    void set_battle_id(int battle_id) { battle_id_ = battle_id; }
    const std::vector<lumen::RefPtr<PushData>>& get_battle_records() const { return records_; }
    // The last battle-info reply's data text ("" before one came).
    const std::string& get_battle_info() const { return battle_info_; }

    // Sends the union-skill launch for this battle.
    void use_union_skill();

    void update(float dt);
    void push_callback(lumen::Ref* receiver, lumen::Ref* push);
    void process_battle_info(lumen::Ref* manager, lumen::Ref* result);

protected:
    ~WarSceneLayer() override;

private:
    BattPushLogic* push_logic_ = nullptr;  // retained; leaves the push list with the page
    std::vector<lumen::RefPtr<PushData>> records_;
    std::string battle_info_;
    int battle_id_ = 0;
    bool info_asked_ = false;
};
