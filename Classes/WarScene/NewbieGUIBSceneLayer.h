#pragma once
// The tutorial battle, the scripted first fight the newbie guide shows: a
// page like the live battle page, but both sides come from the tutorial's
// init file and every record from its push file, queued at creation. It
// plays one action a second on a 0.2 s tick, stops after the 18th action
// until the guide has the union skill played (locally: no request), and
// tells the guide when the battle is lost. No next stage is asked for, no
// level-up popup comes, and the touched result panel returns nowhere (the
// guide lies over it and moves on). The start it sends has no handler
// waiting for the reply: the server refuses battle 0.
#include "WarScene/BattleStageLayer.h"
#include "WarScene/NewbieGUIBServer.h"
#include "engine/base/RefPtr.h"

class BattleResultObject;

class NewbieGUIBSceneLayer : public BattleStageLayer {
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

    virtual NewbieGUIBServer* get_battle_server() const { return battle_server_.get(); }
    virtual void set_battle_server(NewbieGUIBServer* server) { battle_server_ = server; }
    virtual int get_union_to_play_count() const { return played_; }
    virtual void set_union_to_play_count(int count) { played_ = count; }

    // Loads both sides from the init file (called with neither argument).
    void process_battle_info(lumen::Ref* sender, lumen::Ref* result);
    // Notifications.
    void on_use_union_skill(lumen::Ref* sender) override;
    void launch_skill_return(lumen::Ref* sender);
    void on_click_lose_layer(lumen::Ref* sender) override;
    // The final result reached the head: its gold, stone and items fly.
    void gameEndToReward(BattleResultObject* result) override;

protected:
    ~NewbieGUIBSceneLayer() override;

    lumen::Array* pushRecords() const override { return battle_server_->get_push_reuslt_list(); }
    float tickSeconds() const override { return kTickSeconds; }
    float actionSeconds() const override { return kActionSeconds; }
    const Observer* ownObservers(size_t* count) const override;
    void loadBattle() override { process_battle_info(nullptr, nullptr); }
    // The tutorial has one stage: nothing is asked for.
    void onStageCleared() override { set_scene_state(BattlefieldSceneState_Waiting); }
    void showResultPanel() override;
    // The guide teaches the union skill after the lesson's count of actions.
    bool holdPlay() override;
    void actionStarting(BattlePushData* action) override;
    // Acted on at the head, whatever follows it; it stays for its panel.
    bool resultReady(BattleResultObject*, lumen::Array*) override { return true; }

private:
    // Moves the guide on, once: after the loss, or when there is no battle.
    void tellTheGuide();

    lumen::RefPtr<NewbieGUIBServer> battle_server_;
    int played_ = 0;
    bool guide_told_ = false;
};
