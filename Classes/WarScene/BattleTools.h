#pragma once
// The battle's HUD, over the card field at z 20: the player's anger bar
// with the union-skill button's glow at full anger, the gold and stone won
// in this battle, and the icons that fly to those totals after a stage or
// at the end. The totals start from what the layout's labels show and are
// read back from their texts, so a new stage keeps them.
#include <string>

#include "LayoutNode.h"
#include "engine/base/Geometry.h"
#include "engine/base/RefPtr.h"
#include "engine/scene/Label.h"
#include "engine/scene/Layer.h"
#include "engine/scene/ProgressBar.h"
#include "engine/scene/Sprite.h"
#include "engine/ui/Button.h"

class AnimationNode;

class BattleTools : public LayoutNode<BattleTools, lumen::Layer> {
public:
    // The HUD's frames, and the battle sheet that holds the stone icon.
    static constexpr const char* kSheet = "battle_tools.plist";
    static constexpr const char* kBattleSheet = "zhandou.plist";
    static constexpr const char* kAngerFrame = "ui_zhandou_nuqitiao.png";
    static constexpr const char* kGoldIcon = "ui_zhandou_jinbiicon.png";
    static constexpr const char* kStoneIcon = "ui_zhandou_jlsicon.png";
    // Full anger: the union skill can be used.
    static constexpr float kFullAnger = 100;
    static constexpr float kAngerSeconds = 0.1f;
    // How long an icon flies, and when the award counts as shown.
    static constexpr float kFlySeconds = 0.5f;
    static constexpr float kRewardSeconds = 0.5f;
    // Where the icons land, as shares of the visible size.
    static constexpr float kGoldTargetX = 0.8f;
    static constexpr float kStoneTargetX = 0.47f;
    static constexpr float kTargetY = 0.97f;

    LAYOUT_CREATE(BattleTools)
    bool init() override;

    // Moves the anger bar to `value` over kAngerSeconds; at full anger the
    // glow shows (and stays until the skill is used or answered).
    void to_progress_value(float value);
    // Flies the gold and stone of an award to their totals, then posts
    // "Battle_Reward_Anmi_Over" after kRewardSeconds. The card and item
    // counts are taken and not shown.
    void add_reward_animation(int gold, int stone, int cards, int items);
    void add_gold_label(int n);
    void add_stone_label(int n);

    void on_battle_union_skill(lumen::Ref* sender, unsigned event);
    void use_union_skill_callback(lumen::Ref* manager, lumen::Ref* result);
    void reward_animation_end();

    lumen::ProgressBar* angerBar() const { return anger_bar_.get(); }
    AnimationNode* skillGlow() const { return skill_glow_.get(); }

    void onNodeLoaded(lumen::Node* node, lumen::NodeLoader* loader) override;
    void onEnter() override;
    void onExit() override;
    bool assignMember(lumen::Ref* target, const std::string& name, lumen::Node* node) override;
    lumen::SEL_Control resolveButtonHandler(lumen::Ref* target, const std::string& name) override;

protected:
    ~BattleTools() override;

private:
    void buildAngerBar();
    void buildSkillGlow();
    // Adds n to the number a label shows and flies an icon of that frame
    // from the centre to `target` (shares of the visible size).
    void addToTotal(lumen::Label* label, int n, const char* icon, lumen::Point target);

    bool sheet_loaded_ = false;
    bool battle_sheet_loaded_ = false;
    lumen::RefPtr<lumen::Sprite> ang_sprite_;
    lumen::RefPtr<lumen::Label> card_count_label_;
    lumen::RefPtr<lumen::Label> item_count_label_;
    lumen::RefPtr<lumen::Label> exp_label_;
    lumen::RefPtr<lumen::Label> gold_label_;
    lumen::RefPtr<lumen::Button> union_skill_btn_;
    lumen::RefPtr<lumen::ProgressBar> anger_bar_;
    lumen::RefPtr<AnimationNode> skill_glow_;
};
LAYOUT_LOADER(BattleTools)
LAYOUT_REGISTER(BattleTools, "BattleTools", "BattleTools", createCCBNodeAndAnmitionmanage)
