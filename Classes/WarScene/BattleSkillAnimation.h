#pragma once
// The union skill's animation over the battle scene, built from
// "jinengtexiao" with the card types of the player's team. Its least form,
// until the battle playback comes: it keeps the card types and shows
// nothing of them. The playback completes it (the cards' pictures and the
// skill's timeline).
#include "LayoutNode.h"
#include "engine/base/Array.h"
#include "engine/base/RefPtr.h"
#include "engine/scene/Layer.h"

class BattleSkillAnimation : public LayoutNode<BattleSkillAnimation, lumen::Layer> {
public:
    static constexpr const char* kFile = "jinengtexiao";

    LAYOUT_CREATE(BattleSkillAnimation)

    // The card type ids (boxed integers) of the team, in team order.
    void replay_card_type(lumen::Array* card_types);
    lumen::Array* get_card_types() const { return card_types_.get(); }

protected:
    ~BattleSkillAnimation() override = default;

private:
    lumen::RefPtr<lumen::Array> card_types_;
};
LAYOUT_LOADER(BattleSkillAnimation)
LAYOUT_REGISTER(BattleSkillAnimation, BattleSkillAnimation::kFile, BattleSkillAnimation::kFile,
                createCCBNodeAndAnmitionmanage)
