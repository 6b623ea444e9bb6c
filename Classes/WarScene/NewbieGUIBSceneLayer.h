#pragma once
// The tutorial battle, the scripted first fight the newbie guide shows: a
// page like the live battle page, but both sides come from the tutorial's
// init file and every record from its push file, queued at creation. It
// plays one action a second on a 0.2 s tick, stops after the 18th action
// until the guide has the union skill played (locally: no request), and
// tells the guide when the battle is lost. No next stage is asked for, no
// level-up popup comes, and the touched result panel returns nowhere (the
// guide lies over it and moves on).
#include "BanPenetrateTouchLayer.h"
#include "WarScene/AttackBattleObject.h"
#include "WarScene/BattleInitObject.h"
#include "WarScene/DefenderBattleObject.h"
#include "WarScene/NewbieGUIBServer.h"
#include "engine/actions/CallFunc.h"
#include "engine/base/RefPtr.h"
#include "engine/scene/Sprite.h"

class BattleResultObject;
class BattleTools;
class BattlefeildCardLayer;
class MapTranLayer;

class NewbieGUIBSceneLayer : public BanPenetrateTouchLayer {
public:
    // A JSON object whose "b_f_d" is the battle body of a battle_info reply.
    static constexpr const char* kInitFile = "newbiegui_battle_init.json";
    static constexpr float kTickSeconds = 0.2f;
    // The next action is taken this long after the previous one started.
    static constexpr float kActionSeconds = 1.0f;
    // Played actions before the guide's union-skill lesson.
    static constexpr int kUnionSkillAfter = 18;

    // Null when the scene cannot be built (its background, HUD or curtain
    // cannot be read).
    static NewbieGUIBSceneLayer* create() { return lumen::createNode<NewbieGUIBSceneLayer>(); }
    NewbieGUIBSceneLayer();
    bool init() override;
    void onEnter() override;
    void onExit() override;

    virtual int get_battle_id() const { return battle_id_; }
    virtual void set_battle_id(int battle_id) { battle_id_ = battle_id; }
    virtual NewbieGUIBServer* get_battle_server() const { return battle_server_.get(); }
    virtual void set_battle_server(NewbieGUIBServer* server) { battle_server_ = server; }
    virtual int get_scene_state() const { return scene_state_; }
    virtual void set_scene_state(int state) { scene_state_ = state; }
    virtual BattleInitObject* get_battle_init_object() const { return init_.get(); }
    virtual void set_battle_init_object(BattleInitObject* init) { init_ = init; }
    virtual DefenderBattleObject* get_defender_battle_object() const { return defender_.get(); }
    virtual void set_defender_battle_object(DefenderBattleObject* defender) { defender_ = defender; }
    virtual AttackBattleObject* get_attack_battle_object() const { return attack_.get(); }
    virtual void set_attack_battle_object(AttackBattleObject* attack) { attack_ = attack; }
    virtual int get_curr_stage() const { return curr_stage_; }
    virtual void set_curr_stage(int stage) { curr_stage_ = stage; }
    virtual int get_union_to_play_count() const { return played_; }
    virtual void set_union_to_play_count(int count) { played_ = count; }

    lumen::Sprite* background() const { return background_.get(); }
    BattlefeildCardLayer* cardLayer() const { return card_layer_.get(); }
    BattleTools* tools() const { return tools_.get(); }
    MapTranLayer* curtain() const { return curtain_.get(); }

    // Loads both sides from the init file (called with neither argument).
    void process_battle_info(lumen::Ref* sender, lumen::Ref* result);
    // Notifications.
    void on_use_union_skill(lumen::Ref* sender);
    void launch_skill_return(lumen::Ref* sender);
    void maptranlayer_open(lumen::Ref* sender);
    void maptranlayer_close(lumen::Ref* sender);
    void add_reward_end(lumen::Ref* sender);
    void on_click_lose_layer(lumen::Ref* sender);
    // Delayed calls.
    void on_card_entrance_over();
    void on_continue_battle();
    void on_battle_push_start();
    void upload(float dt);
    // The final result reached the head: its gold, stone and items fly.
    void gameEndToReward(BattleResultObject* result);

protected:
    ~NewbieGUIBSceneLayer() override;

private:
    void after(float seconds, lumen::SEL_CallFunc call);
    void playHead();
    void showResultPanel();
    // The stage's gold and stone, and that many items, fly to the HUD.
    void flyAward(int items);
    // Moves the guide on, once: after the loss, or when there is no battle.
    void tellTheGuide();

    int battle_id_ = 0;
    lumen::RefPtr<NewbieGUIBServer> battle_server_;
    int scene_state_ = 0;
    lumen::RefPtr<BattleInitObject> init_;
    lumen::RefPtr<AttackBattleObject> attack_;
    lumen::RefPtr<DefenderBattleObject> defender_;
    int curr_stage_ = 0;
    int played_ = 0;
    bool guide_told_ = false;
    lumen::RefPtr<lumen::Sprite> background_;
    lumen::RefPtr<BattlefeildCardLayer> card_layer_;
    lumen::RefPtr<BattleTools> tools_;
    lumen::RefPtr<MapTranLayer> curtain_;
};
