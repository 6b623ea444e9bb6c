#pragma once
// The battle page, on the in-game root at z 4: it asks the server for the
// battle's description, deploys both sides on the card field behind the
// curtain, tells the server to start, then plays the records the push
// queue collects, one action at a time and stage after stage, until the
// final result, whose panel, touched, returns to the page the battle was
// launched from. The
// server decides everything; the page is a state machine on a 0.05 s tick
// and on the notifications of its children.
//
// Whoever has the battle id (a launch reply, the in-battle answer at game
// entry) creates it, sets the id and makes it the current page.
#include <cstdint>

#include "BanPenetrateTouchLayer.h"
#include "WarScene/AttackBattleObject.h"
#include "WarScene/BattleInitObject.h"
#include "WarScene/BattleServer.h"
#include "WarScene/BattleTypes.h"
#include "WarScene/DefenderBattleObject.h"
#include "engine/actions/CallFunc.h"
#include "engine/base/RefPtr.h"
#include "engine/scene/Sprite.h"

class BattleResultObject;
class BattleTools;
class BattlefeildCardLayer;
class MapTranLayer;

enum BattlefieldSceneState {
    BattlefieldSceneState_Start = 0,
    BattlefieldSceneState_CurtainOpen = 1,
    BattlefieldSceneState_WaitFirstInfo = 2,
    BattlefieldSceneState_Playing = 4,
    BattlefieldSceneState_StageResult = 5,
    BattlefieldSceneState_ResultPanel = 7,
    BattlefieldSceneState_FinalResult = 8,
    BattlefieldSceneState_InfoReceived = 13,
    BattlefieldSceneState_Waiting = 18,
    BattlefieldSceneState_CardsInPlace = 19,
    BattlefieldSceneState_CurtainClosed = 20,
    BattlefieldSceneState_NextStageAsked = 21,
};

class BattlefieldSceneLayer : public BanPenetrateTouchLayer {
public:
    // The battlefield picture until the battle's node names its own.
    static constexpr const char* kBackground = "scene/map_01.png";
    static constexpr float kTickSeconds = 0.05f;
    // Cards take this long to enter; the start effect plays this long
    // before the first stage starts.
    static constexpr float kEntranceSeconds = 2.0f;
    static constexpr float kStartEffectSeconds = 2.0f;
    static constexpr float kDeployInterval = 0.1f;
    // The next action is taken this long after the previous one started.
    static constexpr float kActionSeconds = 0.1f;
    static constexpr float kLevelUpPollSeconds = 0.2f;
    static constexpr int kStartEffect = 9;
    static constexpr int kToolsZ = 20;
    static constexpr int kCurtainZ = 20;
    static constexpr int kPanelZ = 50;
    // On the in-game root.
    static constexpr int kLevelUpZ = 999;
    // The union skill asked of the server.
    static constexpr int kUnionSkill = 1;

    // Null when the scene cannot be built (its background, HUD or curtain
    // cannot be read).
    static BattlefieldSceneLayer* create() { return lumen::createNode<BattlefieldSceneLayer>(); }
    BattlefieldSceneLayer();
    bool init() override;
    void onEnter() override;
    void onExit() override;

    virtual int get_battle_id() const { return battle_id_; }
    virtual void set_battle_id(int battle_id) { battle_id_ = battle_id; }
    virtual BattleServer* get_battle_server() const { return battle_server_.get(); }
    virtual void set_battle_server(BattleServer* server) { battle_server_ = server; }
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
    virtual bool get_action_running() const { return action_running_; }
    virtual void set_action_running(bool running) { action_running_ = running; }

    void setBattleType(E_BattleType type) { battle_type_ = type; }
    E_BattleType getBattleType() const { return battle_type_; }
    void setBattleOver(bool over) { battle_over_ = over; }
    bool isBattleOver() const { return battle_over_; }

    lumen::Sprite* background() const { return background_.get(); }
    BattlefeildCardLayer* cardLayer() const { return card_layer_.get(); }
    BattleTools* tools() const { return tools_.get(); }
    MapTranLayer* curtain() const { return curtain_.get(); }

    // Replies.
    void process_battle_info(lumen::Ref* manager, lumen::Ref* result);
    void process_battle_skill_launch(lumen::Ref* manager, lumen::Ref* result);
    // Notifications.
    void maptranlayer_open(lumen::Ref* sender);
    void maptranlayer_close(lumen::Ref* sender);
    void add_reward_end(lumen::Ref* sender);
    void on_use_union_skill(lumen::Ref* sender);
    void on_click_lose_layer(lumen::Ref* sender);
    void battleLevelUp(lumen::Ref* sender);
    void battleLevelUpLayerClose(lumen::Ref* sender);
    void on_battle_field_card_damage_animation_end(lumen::Ref* sender);
    // Delayed calls.
    void on_card_entrance_over();
    void on_continue_battle();
    void on_battle_push_start();
    // Timers.
    void loadLevelUpLayer(float dt);
    void upload(float dt);
    // The final result reached the head: its gold and stone fly.
    void gameEndToReward(BattleResultObject* result);

protected:
    ~BattlefieldSceneLayer() override;

private:
    void queryBattleInfo();
    void after(float seconds, lumen::SEL_CallFunc call);
    // Plays the head of the push queue.
    void playHead();
    // The current stage's gold and stone fly to the HUD's totals.
    void flyStageAward();
    // Puts the result panel up once the result is at the head, the battle
    // is over and no level-up popup is waiting.
    void showResultPanel();
    // Swaps the home page in for the battle.
    void returnHome();
    // Swaps a page in for the battle on the in-game root at z, and goes.
    void swapIn(lumen::Layer* page, int z);

    int battle_id_ = 0;
    E_BattleType battle_type_ = E_BATTLE_TYPE_COPY;
    lumen::RefPtr<BattleServer> battle_server_;
    lumen::RefPtr<BattleInitObject> init_;
    lumen::RefPtr<AttackBattleObject> attack_;
    lumen::RefPtr<DefenderBattleObject> defender_;
    int scene_state_ = BattlefieldSceneState_Start;
    int curr_stage_ = 0;
    bool action_running_ = false;
    bool level_up_gate_open_ = true;
    bool battle_over_ = false;
    int64_t last_action_ms_ = 0;
    int last_action_kind_ = 0;
    int last_action_skill_ = 0;
    lumen::RefPtr<lumen::Sprite> background_;
    lumen::RefPtr<BattlefeildCardLayer> card_layer_;
    lumen::RefPtr<BattleTools> tools_;
    lumen::RefPtr<MapTranLayer> curtain_;
};
