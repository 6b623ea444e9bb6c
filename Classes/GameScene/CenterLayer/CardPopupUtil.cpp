/*
 * Gathers the steps the card popups share: working out a card type's stats, writing and tinting
 * labels, placing a portrait, and handling a reply and the close. The drawing helpers skip a null
 * node, so a popup can pass on layout members that were never bound. A portrait is made hidden by
 * addPortrait and appears once showPortrait has given it a card type.
 */
#include "GameScene/CenterLayer/CardPopupUtil.h"

#include "GameData/card_typeObject.h"
#include "GameScene/CenterLayer/TeamCard.h"
#include "Logic/LogicHandlerTable.h"
#include "MsgObject/BaseReusltData.h"
#include "NotificationNames.h"
#include "PlayEffect.h"
#include "Util/NodexUtil.h"
#include "engine/base/RefPtr.h"
#include "engine/scene/Label.h"
#include "engine/scene/Sprite.h"

CardPopupUtil::Stats CardPopupUtil::statsAt(const card_typeObject& t, int level) {
    Stats stats;
    // The level is multiplied as it stands, not less one: base 100 and factor 12 give 112 at level
    // 1 and 160 at level 5.
    stats.hp = t.getcard_type_hp_base() + level * t.getcard_type_hp_upgrade_factor();
    stats.att = t.getcard_type_att_base() + level * t.getcard_type_att_upgrade_factor();
    stats.def = t.getcard_type_def_base() + level * t.getcard_type_def_upgrade_factor();
    stats.speed = t.getcard_type_speed_base() + level * t.getcard_type_speed_upgrade_factor();
    return stats;
}

void CardPopupUtil::showStats(const Stats& stats, lumen::Label* hp, lumen::Label* att, lumen::Label* def,
                              lumen::Label* speed) {
    showNumber(hp, stats.hp);
    showNumber(att, stats.att);
    showNumber(def, stats.def);
    showNumber(speed, stats.speed);
}

void CardPopupUtil::showNumber(lumen::Label* label, int value) {
    if (label != nullptr) label->setString(NodexUtil::intValueToString(value));
}

void CardPopupUtil::showText(lumen::Label* label, const char* text) {
    if (label != nullptr) label->setString(text);
}

void CardPopupUtil::tint(lumen::Node* node, lumen::Color3B color) {
    if (node != nullptr) node->setColor(color);
}

TeamCard* CardPopupUtil::addPortrait(lumen::Sprite* frame) {
    if (frame == nullptr) return nullptr;
    TeamCard* portrait = TeamCard::createCCBNodeAndAnmitionmanage("TeamCard", "TeamCard");
    if (portrait == nullptr) return nullptr;
    // The portrait becomes the frame's child, so half the frame's own size is its centre: 120 x
    // 160 gives 60, 80.
    const lumen::Size area = frame->contentSize();
    portrait->setPosition(area.width / 2, area.height / 2);
    portrait->setVisible(false);
    frame->addChild(portrait);
    return portrait;
}

void CardPopupUtil::showPortrait(TeamCard* portrait, int cardType) {
    if (portrait == nullptr) return;
    portrait->set_card_id(cardType);
    portrait->upload_value();
    portrait->setVisible(true);
}

bool CardPopupUtil::showReply(lumen::Node* popup, lumen::Ref* result, int effect, bool clickClose) {
    BaseReusltData* reply = logic::replyOf(result);
    if (reply == nullptr) return false;
    // True means only that a reply was there; one with a non-zero code also returns true.
    const int code = reply->get_reuslt_ret();
    if (code != 0) {
        logic::showError(code, LogicError::alert);
    } else {
        PlayEffect::playEffect(popup, effect, clickClose);
    }
    return true;
}

void CardPopupUtil::closeToCardList(lumen::Node* popup) {
    // The handler runs inside the popup's own button: keep it until the post is out.
    lumen::RefPtr<lumen::Node> keep(popup);
    // The popup leaves its parent before the post, so the list rebuilds without it.
    popup->detach(true);
    logic::post(cardSelectLayer_open_tableview);
}
