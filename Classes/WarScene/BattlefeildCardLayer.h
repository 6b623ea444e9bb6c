#pragma once
// The card field of the battle scene, under the HUD and the curtain. Its
// least form, until the battle playback comes: it keeps the sides it was
// asked to deploy and the last action it was asked to play, and shows
// nothing of them. The playback completes it (cards, their entrance,
// attacks and damage numbers).
#include "WarScene/AttackBattleObject.h"
#include "WarScene/BattlePushData.h"
#include "WarScene/DefenderBattleObject.h"
#include "engine/base/RefPtr.h"
#include "engine/scene/Layer.h"

class BattlefeildCardLayer : public lumen::Layer {
public:
    static BattlefeildCardLayer* create() { return lumen::createNode<BattlefeildCardLayer>(); }

    // Both sides enter the field, the cards `interval` seconds apart.
    void deployment_team(AttackBattleObject* attack, DefenderBattleObject* defender, float interval);
    // Plays one action of the battle.
    void show_card_action(BattlePushData* action);
    // Clears the field before the next stage.
    void clear_node();

    AttackBattleObject* deployedAttack() const { return attack_.get(); }
    DefenderBattleObject* deployedDefender() const { return defender_.get(); }
    BattlePushData* lastAction() const { return action_.get(); }
    // The tutorial battle's: role skills take the role-skill table's row 1.
    void set_tutorial(bool on) { tutorial_ = on; }
    bool is_tutorial() const { return tutorial_; }

protected:
    ~BattlefeildCardLayer() override = default;

private:
    lumen::RefPtr<AttackBattleObject> attack_;
    lumen::RefPtr<DefenderBattleObject> defender_;
    lumen::RefPtr<BattlePushData> action_;
    bool tutorial_ = false;
};
