#pragma once
// A battle skill bar that no scene shows yet. A use of the union skill is
// sent from the bar's next update, once per use: the launch (101) with the
// battle id and skill 1.
#include "engine/scene/Layer.h"

class BattleSkillLayer : public lumen::Layer {
public:
    // The union skill, as the launch names it.
    static constexpr int kUnionSkill = 1;

    static BattleSkillLayer* create() { return lumen::createNode<BattleSkillLayer>(); }
    bool init() override;

    int get_battle_id() const { return battle_id_; }
    void set_battle_id(int battle_id) { battle_id_ = battle_id; }

    // Asks for the union skill; the next update sends the launch.
    void use_union_skill() { pending_ = true; }
    void update(float dt);

protected:
    ~BattleSkillLayer() override = default;

private:
    int battle_id_ = 0;
    bool pending_ = false;
};
