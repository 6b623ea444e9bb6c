/*
 * Shows a drawn card by looking its type up in CardConfig and passing the row's stars and picture
 * to sprites bound from the layout. Without an object or a matching row, the layout's own look
 * stays. Closing posts a notification, so a listener can go on from there.
 */
#include "GameScene/CenterLayer/TakeCardShowLayer.h"

#include "GameData/CardConfig.h"
#include "NotificationNames.h"
#include "Util/NodexUtil.h"
#include "engine/core/Engine.h"
#include "engine/core/NotificationCenter.h"
#include "engine/platform/Log.h"

TakeCardShowLayer::~TakeCardShowLayer() = default;

void TakeCardShowLayer::upload_value() {
    card_take_objectObject* object = get_card_object();
    if (object == nullptr) return;
    card_typeObject* row =
        CardConfig::shareConfig()->query_card_type_config_card_id(object->getcard_take_object_object_type());
    if (row == nullptr) return;
    upload_star_show(row->getcard_type_star());
    if (card_sprite_) NodexUtil::replaceTexture(card_sprite_.get(), row->getcard_type_image_file() + ".png");
}

void TakeCardShowLayer::upload_star_show(int star) {
    lumen::logDebug("抽到一张 %d 星卡", star);
    if (star < 1 || star > kStars) return;
    // A star count of 3 shows indexes 0 to 2 and hides index 3; sprites the layout did not bind
    // are skipped.
    for (int i = 0; i < kStars; ++i) {
        if (star_sprites_[i]) star_sprites_[i]->setVisible(i < star);
    }
}

void TakeCardShowLayer::willClose() { lumen::Engine::current()->notifications().post(take_card_effect_close); }

bool TakeCardShowLayer::assignMember(lumen::Ref* target, const std::string& name, lumen::Node* node) {
    LAYOUT_MEMBERS_OF(target);
    LAYOUT_MEMBER("card_node", lumen::Node, card_node_);
    LAYOUT_MEMBER("card_sprite", lumen::Sprite, card_sprite_);
    // The layout counts its stars from 1 and the array from 0; upload_star_show fills the row in
    // this order.
    LAYOUT_MEMBER("star_sprite_1", lumen::Sprite, star_sprites_[0]);
    LAYOUT_MEMBER("star_sprite_2", lumen::Sprite, star_sprites_[1]);
    LAYOUT_MEMBER("star_sprite_3", lumen::Sprite, star_sprites_[2]);
    LAYOUT_MEMBER("star_sprite_4", lumen::Sprite, star_sprites_[3]);
    return true;
}
