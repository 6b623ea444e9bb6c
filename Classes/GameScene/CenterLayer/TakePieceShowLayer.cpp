/*
 * Fills the big view of one drawn piece: the chip row found from the drawn object's type gives the
 * picture and the name, and the object itself gives the count. assignMember binds the two layout
 * nodes that upload_value later writes to.
 */
#include "GameScene/CenterLayer/TakePieceShowLayer.h"

#include <cstdio>

#include "GameData/StringConfig.h"
#include "GameData/item_chipObject.h"
#include "Logic/ItemLogic.h"
#include "Util/NodexUtil.h"
#include "engine/platform/Log.h"

TakePieceShowLayer::~TakePieceShowLayer() = default;

void TakePieceShowLayer::upload_value() {
    card_take_objectObject* object = get_piece_object();
    if (object == nullptr) return;
    item_chipObject* row = ItemLogic::share()->get_item_chip_config(object->getcard_take_object_object_type());
    if (row == nullptr || !m_pIcon_) {
        lumen::logDebug("碎片不存在");
        return;
    }
    NodexUtil::replaceSpriteFrame(m_pIcon_.get(), row->getitem_chip_image_file() + ".png");
    if (m_pName_) {
        const std::string name = StringConfig::shareConfig()->getString(row->getitem_chip_name());
        char text[256];
        // The name goes in as an argument, so a percent sign in it prints as is. Text over 255
        // bytes is cut.
        std::snprintf(text, sizeof text, "%sx%d", name.c_str(), object->getcard_take_object_count());
        m_pName_->setString(text);
    }
}

bool TakePieceShowLayer::assignMember(lumen::Ref* target, const std::string& name, lumen::Node* node) {
    LAYOUT_MEMBERS_OF(target);
    LAYOUT_MEMBER("m_pIcon", lumen::Sprite, m_pIcon_);
    LAYOUT_MEMBER("m_pName", lumen::Label, m_pName_);
    return true;
}
