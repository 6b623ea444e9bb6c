/*
 * Fills the card picture from the configuration row of the card type set beforehand. Storing a
 * type changes nothing on screen, so upload_value has to follow set_card_type. The row supplies
 * the name, the picture file, a quality that picks two frames and a star count that picks the
 * timeline to run. A press on the card goes out as a notification, so the card needs no pointer to
 * its screen.
 */
#include "GameScene/CenterLayer/ViewCard.h"

#include "GameData/CardConfig.h"
#include "GameData/StringConfig.h"
#include "NotificationNames.h"
#include "Util/NodexUtil.h"
#include "engine/core/Engine.h"
#include "engine/platform/Log.h"

ViewCard::~ViewCard() = default;

void ViewCard::upload_value() {
    card_typeObject* row = CardConfig::shareConfig()->query_card_type_config_card_id(card_type_);
    if (row == nullptr) return;
    const std::string name = StringConfig::shareConfig()->getString(row->getcard_type_card_name());
    if (name_ttf_) name_ttf_->setString(name);
    lumen::logDebug("str=%s", name.c_str());
    // One quality number picks both frames: quality 3 gives ui_dizuo_3.png and ui_kapai_lv3.png.
    const std::string quality = NodexUtil::intValueToString(row->getcard_type_quality());
    if (quality_sprite_) NodexUtil::replaceSpriteFrame(quality_sprite_.get(), "ui_dizuo_" + quality + ".png");
    if (p_sprite_) NodexUtil::replaceSpriteFrame(p_sprite_.get(), "ui_kapai_lv" + quality + ".png");
    runTimeline(NodexUtil::intValueToString(row->getcard_type_star()));
    if (role_sprite_) NodexUtil::replaceTexture(role_sprite_.get(), row->getcard_type_image_file() + ".png");
}

void ViewCard::on_select_click(lumen::Ref*, unsigned) {
    lumen::Engine::current()->notifications().post(VIEWCARD_SELECT_CLICK_NOTIFICATION, nullptr);
}

bool ViewCard::assignMember(lumen::Ref* target, const std::string& name, lumen::Node* node) {
    LAYOUT_MEMBERS_OF(target);
    LAYOUT_MEMBER("p_sprite", lumen::Sprite, p_sprite_);
    LAYOUT_MEMBER("name_ttf", lumen::Label, name_ttf_);
    LAYOUT_MEMBER("quality_sprite", lumen::Sprite, quality_sprite_);
    LAYOUT_MEMBER("role_sprite", lumen::Sprite, role_sprite_);
    return true;
}

lumen::SEL_Control ViewCard::resolveButtonHandler(lumen::Ref* target, const std::string& name) {
    LAYOUT_HANDLERS_OF(target);
    LAYOUT_HANDLER("on_select_click", ViewCard::on_select_click);
    return nullptr;
}
