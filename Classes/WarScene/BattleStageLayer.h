#pragma once
// What the live battle page and the tutorial battle share: the battlefield
// picture, the card field, the HUD and the curtain; the three records read
// from a battle body; and the state machine, ticked by a timer and moved by
// the curtain, the award flights and the delayed calls, that opens the
// curtain, deploys both sides, starts the battle, plays the record queue's
// head one action at a time and closes the curtain between stages. Each
// page supplies its record queue, its tick, its pause between actions, how
// a battle is loaded and what follows a closed curtain, the result panel
// and what the union skill and the touched panel do.
#include "BanPenetrateTouchLayer.h"
#include "WarScene/AttackBattleObject.h"
#include "WarScene/BattleInitObject.h"
#include "WarScene/DefenderBattleObject.h"
#include "engine/actions/CallFunc.h"
#include "engine/base/Array.h"
#include "engine/base/RefPtr.h"
#include "engine/core/NotificationCenter.h"
#include "engine/scene/Sprite.h"

#include <string>

class BattleEnd;
class BattlePushData;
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

class BattleStageLayer : public BanPenetrateTouchLayer {
public:
    // The battlefield picture until the battle's node names its own.
    static constexpr const char* kBackground = "scene/map_01.png";
    // Cards take this long to enter; the start effect plays this long
    // before the first stage starts.
    static constexpr float kEntranceSeconds = 2.0f;
    static constexpr float kStartEffectSeconds = 2.0f;
    static constexpr float kDeployInterval = 0.1f;
    static constexpr int kStartEffect = 9;
    static constexpr int kToolsZ = 20;
    static constexpr int kCurtainZ = 20;
    static constexpr int kPanelZ = 50;

    // False when the scene cannot be built (its background, HUD or curtain
    // cannot be read).
    bool init() override;
    void onEnter() override;
    void onExit() override;

    virtual int get_battle_id() const { return battle_id_; }
    virtual void set_battle_id(int battle_id) { battle_id_ = battle_id; }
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

    lumen::Sprite* background() const { return background_.get(); }
    BattlefeildCardLayer* cardLayer() const { return card_layer_.get(); }
    BattleTools* tools() const { return tools_.get(); }
    MapTranLayer* curtain() const { return curtain_.get(); }

    // Notifications.
    void maptranlayer_open(lumen::Ref* sender);
    void maptranlayer_close(lumen::Ref* sender);
    void add_reward_end(lumen::Ref* sender);
    virtual void on_use_union_skill(lumen::Ref* sender) = 0;
    virtual void on_click_lose_layer(lumen::Ref* sender) = 0;
    // Delayed calls.
    void on_card_entrance_over();
    void on_continue_battle();
    void on_battle_push_start();
    // The timer.
    void upload(float dt);
    // The final result reached the head: its awards fly.
    virtual void gameEndToReward(BattleResultObject* result) = 0;

    // A notification a page listens to while it is on the stage.
    struct Observer {
        const char* name;
        lumen::SEL_Notification handler;
    };

protected:
    BattleStageLayer();
    ~BattleStageLayer() override;

    // The records to play, oldest first; null or empty while none came.
    virtual lumen::Array* pushRecords() const = 0;
    virtual float tickSeconds() const = 0;
    // The next action is taken this long after the previous one started.
    virtual float actionSeconds() const = 0;
    // What the page listens to besides the curtain, the award flights, the
    // union skill and the touched panel.
    virtual const Observer* ownObservers(size_t* count) const = 0;
    // Asks for (or reads) the battle's description.
    virtual void loadBattle() = 0;
    // The previous stage's cards are gone.
    virtual void onStageCleared() = 0;
    virtual void showResultPanel() = 0;
    // True while play holds before the head.
    virtual bool holdPlay() { return false; }
    // The head action is about to be shown, and has just been.
    virtual void actionStarting(BattlePushData* action) = 0;
    virtual void actionStarted(BattlePushData* action) { (void)action; }
    // True when the final result at the head is to be acted on now.
    virtual bool resultReady(BattleResultObject* result, lumen::Array* records) = 0;

    void after(float seconds, lumen::SEL_CallFunc call);
    // Fills the three records from a battle body, puts up the picture its
    // node names and counts the stage.
    void readBattleBody(const std::string& body);
    // The stage's gold and stone, and that many items, fly to the HUD.
    void flyAward(int items);
    // The union skill's animation over the attackers' card types.
    void playUnionSkillAnimation();
    // The won or the lost panel; null when it cannot be read (the reader
    // logged it).
    static BattleEnd* createResultPanel(bool won);

    int battle_id_ = 0;
    int scene_state_ = BattlefieldSceneState_Start;
    int curr_stage_ = 0;
    lumen::RefPtr<BattleInitObject> init_;
    lumen::RefPtr<AttackBattleObject> attack_;
    lumen::RefPtr<DefenderBattleObject> defender_;
    lumen::RefPtr<lumen::Sprite> background_;
    lumen::RefPtr<BattlefeildCardLayer> card_layer_;
    lumen::RefPtr<BattleTools> tools_;
    lumen::RefPtr<MapTranLayer> curtain_;

private:
    void playHead();
};
