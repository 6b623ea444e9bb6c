#pragma once
// The card field of the battle scene, under the HUD and the curtain: both
// sides' cards at their formation places, and every action of the battle
// acted out on them in four steps, each after the time its skill-effect row
// gives: the actor's wind-up (song), the projectiles (fly), the impact
// (hit) and the damage (HP bars, stuns, deaths and the numbers).
//
// Each side's cards appear when its entrance effect ends. Every step keeps
// its action and looks the cards up again when it runs, so the steps of
// consecutive actions may overlap, and a card that died meanwhile is simply
// not found.
#include <string>

#include "WarScene/AttackBattleObject.h"
#include "WarScene/BattlePushData.h"
#include "WarScene/BattleTypes.h"
#include "WarScene/DamageLayer.h"
#include "WarScene/DefenderBattleObject.h"
#include "WarScene/WarTargetObject.h"
#include "engine/base/Array.h"
#include "engine/base/Dictionary.h"
#include "engine/base/Geometry.h"
#include "engine/base/RefPtr.h"
#include "engine/scene/Layer.h"

class BattleCard;
class role_skillObject;
class skill_effect_typeObject;

// What the field is doing; the playback leaves it as it is.
typedef int BattleCardState;

class BattlefeildCardLayer : public lumen::Layer {
public:
    // The tags of the cards: position plus the side's base.
    static constexpr int kPlayerTagBase = 1000;
    static constexpr int kEnemyTagBase = 2000;
    static constexpr float kCardScale = 0.65f;
    static constexpr float kBossScale = 0.8f;
    // Enemy positions up to this one stand in front (z 1) of the rest (z 0).
    static constexpr int kFrontEnemyPosition = 2;
    static constexpr int kDamageZ = 9999;
    static constexpr int kSkillNameZ = 1000;
    static constexpr int kEffectZ = 999;
    static constexpr int kHitZ = 20;
    static constexpr float kSkillNameRise = 20;
    // The entrance effects: the layout and the types that tell the sides apart.
    static constexpr const char* kEntranceFile = "effect6";
    static constexpr int kPlayerEntrance = 0;
    static constexpr int kEnemyEntrance = 1;
    // A hit effect placed off a template point moves this far towards the enemy.
    static constexpr float kHitOffset = 50;
    // The shake of a card skill: up, then back, each in this time.
    static constexpr float kShakeSeconds = 0.1f;
    static constexpr float kShakeRise = 5;

    static BattlefeildCardLayer* create() { return lumen::createNode<BattlefeildCardLayer>(); }
    bool init() override;
    void onEnter() override;
    void onExit() override;

    virtual AttackBattleObject* get_attack_object() const { return attack_.get(); }
    virtual void set_attack_object(AttackBattleObject* attack) { attack_ = attack; }
    virtual DefenderBattleObject* get_def_object() const { return defender_.get(); }
    virtual void set_def_object(DefenderBattleObject* defender) { defender_ = defender; }
    virtual int get_att_num() const { return att_num_; }
    virtual void set_att_num(int count) { att_num_ = count; }
    virtual int get_def_num() const { return def_num_; }
    virtual void set_def_num(int count) { def_num_ = count; }
    virtual float get_ent_interval() const { return ent_interval_; }
    virtual void set_ent_interval(float interval) { ent_interval_ = interval; }
    virtual int get_monster_template_id() const { return monster_template_id_; }
    virtual void set_monster_template_id(int id) { monster_template_id_ = id; }
    virtual BattleCardState get_state() const { return state_; }
    virtual void set_state(BattleCardState state) { state_ = state; }
    virtual lumen::Array* get_action_list() const { return action_list_.get(); }
    virtual void set_action_list(lumen::Array* list) { action_list_ = list; }
    // The start tick (ms) of each action, under "start_<hit counter>".
    virtual lumen::Dictionary* gettest_list() const { return test_list_.get(); }
    virtual void settest_list(lumen::Dictionary* list) { test_list_ = list; }

    // The tutorial battle plays the role skill of the first row whatever
    // the player's own.
    bool is_tutorial() const { return tutorial_; }
    void set_tutorial(bool on) { tutorial_ = on; }
    // Counts the impacts played: one per impact effect's end, and one per
    // hit without an effect.
    int get_hit_count() const { return hit_count_; }
    DamageLayer* get_damage_layer() const { return damage_layer_.get(); }

    // Both sides enter the field; returns how long the cards take to enter
    // at `interval` seconds apart (at least 0.1 s).
    float deployment_team(AttackBattleObject* attack, DefenderBattleObject* defender, float interval);
    // Plays one action; its steps follow on the field's own timers.
    void show_card_action(BattlePushData* action);
    // Removes every card and effect before the next stage.
    void clear_node();

    // The card at a side's position, null when there is none.
    BattleCard* get_action_sid(EM_BATTLE_SIDE side, int position) const;
    // Formation point n of a side (the enemy's by its stage template).
    lumen::Point get_template_point_type(EM_BATTLE_SIDE side, int n) const;

protected:
    ~BattlefeildCardLayer() override;

private:
    void load_role_card_team(AttackBattleObject* attack);
    void load_monter_card_team(DefenderBattleObject* defender);
    void addEntrance(int type, lumen::Point at);
    void end_uieffectland(lumen::Ref* effect);
    void hit_play_over_callback(lumen::Ref*);
    void CardDie(lumen::Ref* card);
    void new_load_role_card_team();
    void new_load_monter_card_team();
    BattleCard* addCard(WarTargetObject* target, int tag, float scale, lumen::Point at, int z, E_CardSide side);

    // The four steps of an action.
    void new_play_card_song(BattlePushData* action);
    void new_play_card_skill_fly(BattlePushData* action);
    void new_play_card_hit(BattlePushData* action);
    void new_play_card_damge(BattlePushData* action);
    // Runs the step on the action after `seconds`, at once for none.
    void after(float seconds, BattlePushData* action, void (BattlefeildCardLayer::*step)(BattlePushData*));

    // The actor of the action, null (and one line naming the step) when it
    // is not on the field.
    BattleCard* actorOf(BattlePushData* action, const char* step) const;
    role_skillObject* roleSkill() const;
    skill_effect_typeObject* effectRow(BattlePushData* action, BattleCard* actor) const;
    bool isHealing(BattlePushData* action) const;
    lumen::Point hitPoint(BattlePushData* action) const;
    void shakeScene();

    lumen::RefPtr<AttackBattleObject> attack_;
    lumen::RefPtr<DefenderBattleObject> defender_;
    int att_num_ = 0;
    int def_num_ = 0;
    float ent_interval_ = 0;
    int monster_template_id_ = 0;
    BattleCardState state_ = 0;
    lumen::RefPtr<lumen::Array> action_list_;
    lumen::RefPtr<lumen::Dictionary> test_list_;
    lumen::RefPtr<DamageLayer> damage_layer_;
    bool tutorial_ = false;
    int hit_count_ = 1;
};
