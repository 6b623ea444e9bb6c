#pragma once
// One card on the battle field: its portrait with an additive glow copy,
// the base of its quality, and an HP bar filled from the left. Its layout's
// timelines show the card idle ("3"), using a skill or attacking ("5"), hit
// ("7"), stunned ("6") and dying ("9"); the card goes back to idle after
// every one but death, and a hit that brought it to 0 HP is followed by its
// death, at whose end the card asks the field to remove it
// ("Card_Die_Post").
#include <string>

#include "LayoutNode.h"
#include "WarScene/BattleTypes.h"
#include "WarScene/WarTargetObject.h"
#include "engine/base/Geometry.h"
#include "engine/base/RefPtr.h"
#include "engine/scene/Node.h"
#include "engine/scene/ProgressBar.h"
#include "engine/scene/Sprite.h"

class BattleCard : public LayoutNode<BattleCard, lumen::Node> {
public:
    // The sheet of the bar and the quality bases.
    static constexpr const char* kSheet = "battle_card.plist";
    static constexpr const char* kHpFrame = "ui_zhandou_xue.png";
    static constexpr const char* kQualityFrame = "ui_dizuo_%d.png";
    static constexpr const char* kEnterTimeline = "2";
    static constexpr const char* kIdleTimeline = "3";
    static constexpr const char* kSkillTimeline = "5";
    static constexpr const char* kStunTimeline = "6";
    static constexpr const char* kHitTimeline = "7";
    static constexpr const char* kDeathTimeline = "9";
    static constexpr float kHpSeconds = 0.1f;
    // The portrait of a stunned card, and of a free one.
    static constexpr lumen::Color3B kStunnedColor{166, 166, 166};
    static constexpr lumen::Color3B kFreeColor{255, 255, 255};

    LAYOUT_CREATE(BattleCard)
    bool init() override;

    virtual WarTargetObject* get_target_object() const { return target_.get(); }
    virtual void set_target_object(WarTargetObject* target) { target_ = target; }
    // The HP the card has now; the bar is full at the record's "hp".
    virtual int get_target_max_hp() const { return hp_; }
    virtual void set_target_max_hp(int hp) { hp_ = hp; }
    // Own turns still to be skipped because of a stun.
    virtual int get_skip_count() const { return skip_count_; }
    virtual void set_skip_count(int count) { skip_count_ = count; }

    E_CardSide getCardType() const { return card_type_; }
    void setCardType(E_CardSide type) { card_type_ = type; }

    // Shows its record: portrait, quality base and full HP.
    void upload_value();
    // The HP after a hit (or a heal); the bar moves there in 0.1 s.
    void subtractionForTargetHp(int hp);
    void actionForSkill();
    void actionForHit();
    // Just stunned: stunned, or its death when it has no HP left.
    void actionForSkip();
    // Its own turn while stunned: one turn fewer; free again at none.
    void check_skip_count();

    lumen::ProgressBar* hpBar() const { return hp_bar_.get(); }

    void onEnter() override;
    void onNodeLoaded(lumen::Node* node, lumen::NodeLoader* loader) override;
    bool assignMember(lumen::Ref* target, const std::string& name, lumen::Node* node) override;
    void onTimelineDone(const std::string& name) override;

protected:
    ~BattleCard() override;

private:
    void playDeath();
    void tintPortrait(bool stunned);

    lumen::RefPtr<WarTargetObject> target_;
    int hp_ = 0;
    int skip_count_ = 0;
    E_CardSide card_type_ = E_CARD_SIDE_ENEMY;
    bool sheet_loaded_ = false;
    lumen::RefPtr<lumen::Sprite> quality_sprite_;
    lumen::RefPtr<lumen::Sprite> hp_sprite_;
    lumen::RefPtr<lumen::Sprite> role_sprite_;
    lumen::RefPtr<lumen::Sprite> role_f_sprite_;
    lumen::RefPtr<lumen::ProgressBar> hp_bar_;
};
LAYOUT_LOADER(BattleCard)
LAYOUT_REGISTER(BattleCard, "BattleCard", "BattleCard", createCCBNodeAndAnmitionmanage)
