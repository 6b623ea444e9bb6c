#pragma once
// The road-to-victory page: the run's life left as a bar and a number, the
// passes left today, the stage to fight (or whose award waits) with the
// gold and stone it pays, and the current opponent with up to five cards.
// From it the player starts the stage, takes a cleared stage's award,
// resets the run, edits the formation and reads the rules. Every figure
// comes from the run the server reports; the page asks for it on entering
// and again after a reset or an award.
#include <string>

#include "LayoutNode.h"
#include "engine/base/RefPtr.h"
#include "engine/scene/Label.h"
#include "engine/scene/Layer.h"
#include "engine/scene/ProgressBar.h"
#include "engine/scene/Sprite.h"
#include "engine/ui/Button.h"

class road_to_victory_pObject;

class RoadToVictoryLayer : public LayoutNode<RoadToVictoryLayer, lumen::Layer> {
public:
    static constexpr const char* kFile = "RoadToVictoryLayer";
    // The run's full life.
    static constexpr int kFullLife = 150000;
    // The stages of a run.
    static constexpr int kLastStage = 15;
    // The opponent's card places, tagged 1 to 5 under the enemy node; the
    // portrait of place i stands beside it under tag i + kPortraitTag.
    static constexpr int kCardPlaces = 5;
    static constexpr int kPortraitTag = 1000;
    // The level label under each place.
    static constexpr int kPlaceLevelTag = 1;
    static constexpr float kPortraitScale = 0.5f;
    // The rules over the page, the formation editor over the game.
    static constexpr int kRuleZ = 4;
    static constexpr int kEditorZ = 4;

    LAYOUT_CREATE(RoadToVictoryLayer)

    // What a stage pays for a role of that level.
    static int goldOf(int stage, int level) { return stage * 30000 + level * 1000; }
    static int stoneOf(int stage, int level) { return stage * 100 + level * 10; }

    // The last top stage the server reported (0 before the first).
    int stage() const { return stage_; }
    lumen::ProgressBar* lifeBar() const { return life_bar_.get(); }

    // The run arrived: every label, the buttons and the opponent from it.
    void roadToVictoryInfoCallback(lumen::Ref* object);
    // A reset went through: the run again.
    void roadToVictoryResetCallback(lumen::Ref* object);
    // An award went through: the popup of the drops with the stage's gold
    // and stone first, then the run again.
    void roadToVictoryAwardCallback(lumen::Ref* object);

    void on_rule_click(lumen::Ref* sender, unsigned event);
    void on_reset_click(lumen::Ref* sender, unsigned event);
    void on_back_click(lumen::Ref* sender, unsigned event);
    void on_edit_team_click(lumen::Ref* sender, unsigned event);
    void on_start_click(lumen::Ref* sender, unsigned event);
    void on_award_click(lumen::Ref* sender, unsigned event);

    bool assignMember(lumen::Ref* target, const std::string& name, lumen::Node* node) override;
    lumen::SEL_Control resolveButtonHandler(lumen::Ref* target, const std::string& name) override;
    void onEnter() override;
    void onExit() override;

protected:
    ~RoadToVictoryLayer() override;

private:
    // The life picture becomes a bar filling from the left, in its place,
    // under its number.
    void createBar();
    // The stage open, its award waiting, or the run over.
    void showStage(int top, int awarded, int level);
    void showOpponentCards(const road_to_victory_pObject& run);
    static int roleLevel();

    lumen::RefPtr<lumen::Label> m_pHPLabel_;
    lumen::RefPtr<lumen::Label> m_pGoldLabel_;
    lumen::RefPtr<lumen::Label> m_pStoneLabel_;
    lumen::RefPtr<lumen::Label> m_pLeftCountLabel_;
    lumen::RefPtr<lumen::Label> m_pStageLabel_;
    lumen::RefPtr<lumen::Label> m_pEnemyNameLabel_;
    lumen::RefPtr<lumen::Label> m_pEnemyLVLabel_;
    lumen::RefPtr<lumen::Sprite> m_pHp_;
    lumen::RefPtr<lumen::Sprite> m_pNotComplete_;
    lumen::RefPtr<lumen::Sprite> m_pComplete_;
    lumen::RefPtr<lumen::Sprite> m_pEnemyNode_;
    lumen::RefPtr<lumen::Button> m_pResetBtn_;
    lumen::RefPtr<lumen::Button> m_pStartBtn_;
    lumen::RefPtr<lumen::Button> m_pAwardBtn_;
    lumen::RefPtr<lumen::ProgressBar> life_bar_;
    int stage_ = 0;
};
LAYOUT_LOADER(RoadToVictoryLayer)
LAYOUT_REGISTER(RoadToVictoryLayer, "RoadToVictoryLayer", "RoadToVictoryLayer", createCCBNodeAndAnmitionmanage)
