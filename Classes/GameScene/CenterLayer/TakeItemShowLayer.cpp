/*
 * Shows a drawn item by swapping the icon's sprite frame and writing the item's name and count to
 * a label made in code. onEnter creates that label before it calls the base class's onEnter,
 * because upload_value writes to it without testing for null.
 */
#include "GameScene/CenterLayer/TakeItemShowLayer.h"

#include <cstdio>

#include "GameData/LoadConfig.h"
#include "GameData/StringConfig.h"
#include "GameData/item_typeObject.h"
#include "Util/NodexUtil.h"
#include "engine/platform/Log.h"

TakeItemShowLayer::~TakeItemShowLayer() = default;

void TakeItemShowLayer::onEnter() {
    if (!name_label_) {
        name_label_ = lumen::Label::create("", kNameFont, kNameFontSize);
        if (card_sprite_) {
            const lumen::Point at = card_sprite_->position();
            // The height is taken from the icon's position, not its size: an icon at y = 200 puts
            // the name at 0.82 * 200 = 164.
            name_label_->setPosition(at.x, kNameHeight * at.y);
        }
        addChild(name_label_.get());
    }
    DrawShowLayer::onEnter();
}

void TakeItemShowLayer::upload_value() {
    card_take_objectObject* object = get_item_object();
    if (object == nullptr) return;
    item_typeObject* row = LoadConfig::load_item_config(object->getcard_take_object_object_type());
    if (row == nullptr || !card_sprite_) {
        lumen::logDebug("道具不存在");
        return;
    }
    NodexUtil::replaceSpriteFrame(card_sprite_.get(), row->getitem_type_image_file() + ".png");
    const std::string name = StringConfig::shareConfig()->getString(row->getitem_type_name());
    char text[256];
    // A name of Potion with a count of 3 reads Potionx3; text beyond 255 bytes is cut off.
    std::snprintf(text, sizeof text, "%sx%d", name.c_str(), object->getcard_take_object_count());
    lumen::logDebug("%s", text);
    name_label_->setString(text);
}

bool TakeItemShowLayer::assignMember(lumen::Ref* target, const std::string& name, lumen::Node* node) {
    LAYOUT_MEMBERS_OF(target);
    LAYOUT_MEMBER("card_sprite", lumen::Sprite, card_sprite_);
    return true;
}
