#pragma once
// The world-boss page: of the boss fights the server lists it follows one
// (the open fight, else the next to start) and counts down to its start or
// its end, asking for the list again when the count reaches 0. While the
// fight is open it shows the boss's life as a bar and a number, the
// players present (asked every minute), the player's damage rank and total
// damage and the last killer. One button attacks; each attack starts a
// cool-down that diamonds can end early, and the automatic mode attacks
// again whenever the cool-down is over. The player's own results float up
// one at a time, and the hits of the other players, pushed by the server,
// run across four lanes.
#include <string>
#include <vector>

#include "BanPenetrateTouchLayer.h"
#include "LayoutNode.h"
#include "PoCpp/world_boss_object.h"
#include "WarScene/BattleServer.h"
#include "engine/base/Array.h"
#include "engine/base/RefPtr.h"
#include "engine/scene/Label.h"
#include "engine/scene/ProgressBar.h"
#include "engine/scene/Sprite.h"
#include "engine/ui/Button.h"

class WorldBossLayer : public LayoutNode<WorldBossLayer, BanPenetrateTouchLayer> {
public:
    static constexpr const char* kFile = "WorldBossLayer";
    // The status of a boss fight that is open.
    static constexpr int kFightOpen = 1;
    // The lanes of the other players' hits, tagged 1 to 4 under the lane node.
    static constexpr int kLanes = 4;
    // What the page tells the server on entering and on leaving.
    static constexpr int kEntering = 1;
    static constexpr int kLeaving = 2;
    // The diamonds a cool-down reset costs.
    static constexpr int kResetCost = 10;
    // The timers' periods in seconds.
    static constexpr float kTick = 1.0f;
    static constexpr float kRoleCountPeriod = 60.0f;
    static constexpr float kResultPeriod = 0.4f;
    // The own results rise by kRise over kRiseSeconds while fading out; a
    // hit crosses its lane in kHitSeconds.
    static constexpr float kRise = 80.0f;
    static constexpr float kRiseSeconds = 2.0f;
    static constexpr float kHitSeconds = 5.0f;
    static constexpr const char* kFont = "MComic HK.ttf";
    static constexpr float kResultFontSize = 18;
    static constexpr float kHitFontSize = 14;
    // String-table texts: gold, stone, and the two halves around a hit's
    // damage.
    static constexpr int kGoldText = 200009;
    static constexpr int kStoneText = 200011;
    static constexpr int kHitBeforeText = 200074;
    static constexpr int kHitAfterText = 200075;

    LAYOUT_CREATE(WorldBossLayer)
    bool init() override;

    virtual world_boss_object* get_world_boss_obj() const { return world_boss_obj_.get(); }
    virtual void set_world_boss_obj(world_boss_object* boss) { world_boss_obj_ = boss; }
    virtual BattleServer* get_battle_server() const { return battle_server_.get(); }
    virtual void set_battle_server(BattleServer* server) { battle_server_ = server; }
    virtual lumen::Array* get_auto_fight_result() const { return auto_fight_result_.get(); }
    virtual void set_auto_fight_result(lumen::Array* labels) { auto_fight_result_ = labels; }

    int bossId() const { return boss_id_; }
    int countDown() const { return count_down_; }
    int coolDown() const { return cool_down_; }
    bool automatic() const { return automatic_; }
    lumen::ProgressBar* lifeBar() const { return life_bar_.get(); }
    // The four lane nodes, filled on entering the stage.
    const std::vector<lumen::RefPtr<lumen::Node>>& hitLanes() const { return lanes_; }

    // --- the replies
    // The boss fights: one chosen, its panel shown and its timers started.
    void upload(lumen::Ref* object);
    void uploadRoleCount(lumen::Ref* object);
    void uploadRoleInfo(lumen::Ref* object);
    void uploadCD(lumen::Ref* object);
    void resetCD(lumen::Ref* object);
    void autoFightResult(lumen::Ref* object);

    // --- the timers
    void waitTimer(float dt);
    void battleTimer(float dt);
    void battleQuery(float dt);
    void battleCD(float dt);
    void showAutoFightResult(float dt);

    void on_checkDemage_click(lumen::Ref* sender, unsigned event);
    void on_checkReward_click(lumen::Ref* sender, unsigned event);
    void on_back_click(lumen::Ref* sender, unsigned event);
    void on_reset_click(lumen::Ref* sender, unsigned event);
    void on_attack_click(lumen::Ref* sender, unsigned event);
    void on_auto_battle_click(lumen::Ref* sender, unsigned event);

    bool assignMember(lumen::Ref* target, const std::string& name, lumen::Node* node) override;
    lumen::SEL_Control resolveButtonHandler(lumen::Ref* target, const std::string& name) override;
    void onEnter() override;
    void onExit() override;

    // The index of the boss fight the page follows: the first open one,
    // else the earliest to start (of equal starts the earlier in the list).
    static size_t chooseBoss(const std::vector<world_boss_object*>& bosses);

protected:
    ~WorldBossLayer() override;

private:
    void showFightOpen(world_boss_object& boss);
    void showWaiting(world_boss_object& boss);
    // The life bar at `left` of `total`; made from the life picture on the
    // first call.
    void updata_boss_left_hp(int total, int left);
    // One second off the count-down, shown in `label`; the boss list is
    // asked again at 0.
    void tickCountDown(lumen::Label* label);
    // A cool-down of `seconds` begins: the attack waits, the reset is offered.
    void startCoolDown(int seconds);
    // The attack may go again: sent at once in the automatic mode.
    void coolDownOver();
    void queueResult(const std::string& text, lumen::Color3B colour);
    void showNextHit();

    lumen::RefPtr<lumen::Label> m_pTotleHP_;
    lumen::RefPtr<lumen::Label> m_pLeftTime_;
    lumen::RefPtr<lumen::Label> m_pPeopleCount_;
    lumen::RefPtr<lumen::Label> m_pDemageRankLabel_;
    lumen::RefPtr<lumen::Label> m_pCurDemegeLabel_;
    lumen::RefPtr<lumen::Label> m_pResetLabel_;
    lumen::RefPtr<lumen::Label> m_pCostLabel_;
    lumen::RefPtr<lumen::Label> m_pLastKillLabel_;
    lumen::RefPtr<lumen::Label> m_pTimerLabel_;
    lumen::RefPtr<lumen::Node> m_pRealdyNode_;
    lumen::RefPtr<lumen::Node> m_pBeginNode_;
    lumen::RefPtr<lumen::Node> m_pResetCDNode_;
    lumen::RefPtr<lumen::Node> m_pLabelNode_;
    lumen::RefPtr<lumen::Node> m_pAutoFightResultNode_;
    lumen::RefPtr<lumen::Sprite> m_pHPSprite_;
    lumen::RefPtr<lumen::Sprite> m_pAutoSprite_;
    lumen::RefPtr<lumen::Button> m_pResetBtn_;
    lumen::RefPtr<lumen::Button> m_pAttackBtn_;

    lumen::RefPtr<world_boss_object> world_boss_obj_;
    int boss_id_ = 0;
    int status_ = 0;
    int boss_total_life_ = 0;
    int count_down_ = 0;
    int cool_down_ = 0;
    bool automatic_ = false;
    lumen::RefPtr<lumen::ProgressBar> life_bar_;
    std::vector<lumen::RefPtr<lumen::Node>> lanes_;
    lumen::RefPtr<BattleServer> battle_server_;
    lumen::RefPtr<lumen::Array> auto_fight_result_;
};
LAYOUT_LOADER(WorldBossLayer)
LAYOUT_REGISTER(WorldBossLayer, "WorldBossLayer", "WorldBossLayer", createCCBNodeAndAnmitionmanage)
