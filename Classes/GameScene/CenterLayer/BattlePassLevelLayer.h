#pragma once
// The pass-level tower page: the floor to fight next with what it pays,
// the highest floor ever passed, the resets left today, the role's
// fighting capacity and the sweep's clock; from it the player starts the
// next floor, resets the climb, sweeps the floors passed or collects a
// finished sweep, and opens the reward table and the ranking over the
// game. Every figure is the tower log IndianaLogic keeps.
//
// The page asks for the log when it is built and ticks once a second for
// its life. Until its first log has come it resets and sweeps nothing:
// what the logic kept from an earlier visit may be stale.
#include <string>

#include "LayoutNode.h"
#include "engine/base/RefPtr.h"
#include "engine/scene/Label.h"
#include "engine/scene/Layer.h"
#include "engine/ui/Button.h"

class BattlePassLevelLayer : public LayoutNode<BattlePassLevelLayer, lumen::Layer> {
public:
    static constexpr const char* kFile = "BattlePassLevelLayer";
    static constexpr float kTickSeconds = 1.0f;
    // How long a sweep takes for each floor it covers.
    static constexpr int kSweepSecondsAFloor = 30;
    // Where the reward and ranking popups go on the in-game root.
    static constexpr int kPopupZ = 4;

    LAYOUT_CREATE(BattlePassLevelLayer)
    bool init() override;

    // The floor to fight next (0 until the first log).
    virtual int get_curr_pass_level() const { return curr_pass_level_; }
    virtual void set_curr_pass_level(int level) { curr_pass_level_ = level; }

    // A tower log arrived: every label from it.
    void loading_end(lumen::Ref* object);
    // The one-second tick: the running sweep's seconds left.
    void update(float dt);

    void on_start_pass_level_click(lumen::Ref* sender, unsigned event);
    void on_rest_pass_level_click(lumen::Ref* sender, unsigned event);
    void on_wipe_out_click(lumen::Ref* sender, unsigned event);
    void on_reward_click(lumen::Ref* sender, unsigned event);
    void on_pass_level_rank_click(lumen::Ref* sender, unsigned event);
    void on_close_click(lumen::Ref* sender, unsigned event);

    // The reply to a sweep's collection: the log again, so the page no
    // longer offers the reward just taken.
    void process_wipe_get_award(lumen::Ref* sender, lumen::Ref* result);

    bool assignMember(lumen::Ref* target, const std::string& name, lumen::Node* node) override;
    lumen::SEL_Control resolveButtonHandler(lumen::Ref* target, const std::string& name) override;
    void onEnter() override;
    void onExit() override;

protected:
    ~BattlePassLevelLayer() override;

private:
    // The clock when no sweep is counting: a finished sweep's full time
    // while its reward waits, else 00:00.
    void showWaitingClock();
    static void setNumber(lumen::Label* label, int value);

    int curr_pass_level_ = 0;
    // Whether a log has come since the page was built.
    bool logged_ = false;
    // Whether the clock shows a running sweep's seconds left.
    bool counting_ = false;

    lumen::RefPtr<lumen::Label> challenge_count_ttf_;
    lumen::RefPtr<lumen::Label> max_passed_level_ttf_;
    lumen::RefPtr<lumen::Label> reward_gold_ttf_;
    lumen::RefPtr<lumen::Label> reward_stone_ttf_;
    lumen::RefPtr<lumen::Label> reward_exp_ttf_;
    lumen::RefPtr<lumen::Label> wipe_out_level_ttf_;
    lumen::RefPtr<lumen::Label> wipe_out_end_time_ttf_;
    lumen::RefPtr<lumen::Label> m_pCurLevel_;
    lumen::RefPtr<lumen::Label> m_pPowerLabel_;
    lumen::RefPtr<lumen::Button> m_pResetBtn_;
};
LAYOUT_LOADER(BattlePassLevelLayer)
LAYOUT_REGISTER(BattlePassLevelLayer, "BattlePassLevelLayer", "BattlePassLevelLayer", createCCBNodeAndAnmitionmanage)
