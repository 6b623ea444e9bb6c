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

#include "WarScene/BattleServer.h"
#include "WarScene/BattleStageLayer.h"
#include "WarScene/BattleTypes.h"
#include "engine/base/RefPtr.h"

class BattleResultObject;

class BattlefieldSceneLayer : public BattleStageLayer {
public:
    static constexpr float kTickSeconds = 0.05f;
    // The next action is taken this long after the previous one started.
    static constexpr float kActionSeconds = 0.1f;
    static constexpr float kLevelUpPollSeconds = 0.2f;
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

    virtual BattleServer* get_battle_server() const { return battle_server_.get(); }
    virtual void set_battle_server(BattleServer* server) { battle_server_ = server; }
    virtual bool get_action_running() const { return action_running_; }
    virtual void set_action_running(bool running) { action_running_ = running; }

    void setBattleType(E_BattleType type) { battle_type_ = type; }
    E_BattleType getBattleType() const { return battle_type_; }
    void setBattleOver(bool over) { battle_over_ = over; }
    bool isBattleOver() const { return battle_over_; }

    // Replies.
    void process_battle_info(lumen::Ref* manager, lumen::Ref* result);
    void process_battle_skill_launch(lumen::Ref* manager, lumen::Ref* result);
    // Notifications.
    void on_use_union_skill(lumen::Ref* sender) override;
    void on_click_lose_layer(lumen::Ref* sender) override;
    void battleLevelUp(lumen::Ref* sender);
    void battleLevelUpLayerClose(lumen::Ref* sender);
    void on_battle_field_card_damage_animation_end(lumen::Ref* sender);
    // Timers.
    void loadLevelUpLayer(float dt);
    // The final result reached the head: its gold and stone fly.
    void gameEndToReward(BattleResultObject* result) override;

protected:
    ~BattlefieldSceneLayer() override;

    lumen::Array* pushRecords() const override;
    float tickSeconds() const override { return kTickSeconds; }
    float actionSeconds() const override { return kActionSeconds; }
    const Observer* ownObservers(size_t* count) const override;
    void loadBattle() override { queryBattleInfo(); }
    // The next stage's description is asked for.
    void onStageCleared() override;
    // Puts the result panel up once the result is at the head, the battle
    // is over and no level-up popup is waiting.
    void showResultPanel() override;
    void actionStarting(BattlePushData* action) override;
    void actionStarted(BattlePushData* action) override;
    // Acted on only once nothing follows it.
    bool resultReady(BattleResultObject* result, lumen::Array* records) override;

private:
    void queryBattleInfo();
    // Swaps the home page in for the battle.
    void returnHome();
    // Swaps a page in for the battle on the in-game root at z, and goes.
    void swapIn(lumen::Layer* page, int z);

    E_BattleType battle_type_ = E_BATTLE_TYPE_COPY;
    lumen::RefPtr<BattleServer> battle_server_;
    bool action_running_ = false;
    bool level_up_gate_open_ = true;
    bool battle_over_ = false;
    int64_t last_action_ms_ = 0;
    int last_action_kind_ = 0;
    int last_action_skill_ = 0;
};
