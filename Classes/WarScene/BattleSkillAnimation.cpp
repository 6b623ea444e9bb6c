/*
 * Shows the team's cards over the battle while a skill timeline runs. The layout binds the five
 * sprites first, then replay_card_type puts the pictures on them, and onTimelineDone ends the
 * show.
 */
#include "WarScene/BattleSkillAnimation.h"

#include "GameData/CardConfig.h"
#include "GameData/card_typeObject.h"
#include "NotificationNames.h"
#include "Util/NodexUtil.h"
#include "engine/base/Integer.h"
#include "engine/base/RefGuard.h"
#include "engine/core/Engine.h"
#include "engine/platform/Log.h"

bool BattleSkillAnimation::assignMember(lumen::Ref* target, const std::string& name, lumen::Node* node) {
    LAYOUT_MEMBERS_OF(target);
    LAYOUT_MEMBER("card_sprite_1", lumen::Sprite, card_sprites_[0]);
    LAYOUT_MEMBER("card_sprite_2", lumen::Sprite, card_sprites_[1]);
    LAYOUT_MEMBER("card_sprite_3", lumen::Sprite, card_sprites_[2]);
    LAYOUT_MEMBER("card_sprite_4", lumen::Sprite, card_sprites_[3]);
    LAYOUT_MEMBER("card_sprite_5", lumen::Sprite, card_sprites_[4]);
    return true;
}

lumen::SEL_CallFuncN BattleSkillAnimation::resolveCallback(lumen::Ref* target, const std::string& name) {
    LAYOUT_HANDLERS_OF(target);
    // call_back_end has an empty body; the end of the animation is handled in onTimelineDone.
    LAYOUT_CALLBACK("call_back_end", BattleSkillAnimation::call_back_end);
    return nullptr;
}

lumen::Sprite* BattleSkillAnimation::select_card_sprite(int i) const {
    // The index cannot leave the array: 4 gives the last sprite, while 5 or -1 gives the first.
    return card_sprites_[i >= 1 && i < kCardPlaces ? i : 0].get();
}

void BattleSkillAnimation::replay_card_type(lumen::Array* card_types) {
    card_types_ = card_types;
    if (card_types == nullptr) return;
    for (size_t i = 0; i < card_types->count(); ++i) {
        lumen::Integer* type = card_types->at<lumen::Integer>(i);
        lumen::Sprite* sprite = select_card_sprite(static_cast<int>(i));
        // A null type or sprite ends the whole method, whereas an unknown card type below skips
        // only its own place.
        LM_GUARD(type != nullptr && sprite != nullptr);
        card_typeObject* row = CardConfig::shareConfig()->query_card_type_config_card_id(type->value());
        if (row == nullptr) {  // a card the tables do not know keeps its place as the layout has it
            lumen::logError("BattleSkillAnimation: no card type %d", type->value());
            continue;
        }
        sprite->setVisible(true);
        NodexUtil::replaceTexture(sprite, row->getcard_type_image_file() + ".png");
    }
}

void BattleSkillAnimation::onTimelineDone(const std::string&) {
    // detach may drop the last reference to this layer, so the guard keeps it alive until the
    // method returns.
    lumen::RefGuard keep(this);
    lumen::Engine::current()->notifications().post(BATTLESKILL_ANIMATION_END);
    detach(true);
}
