#pragma once
// The union skill's animation over the battle scene, built from
// "jinengtexiao": the pictures of the player's team take the places
// "card_sprite_1" to "card_sprite_5" while the skill's timeline plays. At
// its end it posts "BATTLESKILL_ANIMATION_END" and removes itself.
#include <string>

#include "LayoutNode.h"
#include "engine/base/Array.h"
#include "engine/base/RefPtr.h"
#include "engine/scene/Layer.h"
#include "engine/scene/Sprite.h"

class BattleSkillAnimation : public LayoutNode<BattleSkillAnimation, lumen::Layer> {
public:
    static constexpr const char* kFile = "jinengtexiao";
    static constexpr int kCardPlaces = 5;

    LAYOUT_CREATE(BattleSkillAnimation)

    // The card type ids (boxed integers) of the team, in team order: the
    // i-th shows its card's picture in select_card_sprite(i).
    void replay_card_type(lumen::Array* card_types);
    lumen::Array* get_card_types() const { return card_types_.get(); }
    // "card_sprite_2" to "card_sprite_5" for 1 to 4, "card_sprite_1"
    // otherwise.
    lumen::Sprite* select_card_sprite(int i) const;
    void call_back_end(lumen::Node*) {}

    bool assignMember(lumen::Ref* target, const std::string& name, lumen::Node* node) override;
    lumen::SEL_CallFuncN resolveCallback(lumen::Ref* target, const std::string& name) override;
    void onTimelineDone(const std::string& name) override;

protected:
    ~BattleSkillAnimation() override = default;

private:
    lumen::RefPtr<lumen::Array> card_types_;
    lumen::RefPtr<lumen::Sprite> card_sprites_[kCardPlaces];
};
LAYOUT_LOADER(BattleSkillAnimation)
LAYOUT_REGISTER(BattleSkillAnimation, BattleSkillAnimation::kFile, BattleSkillAnimation::kFile,
                createCCBNodeAndAnmitionmanage)
