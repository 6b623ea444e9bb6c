/*
 * Draws one card with its six equipment icons and turns clicks into popups, page changes or
 * requests. The card is held as an id, so drawing and opening a popup first resolve it through
 * get_card_object and stop on null. Members are bound while the layout loads, onNodeLoaded then
 * hangs the card picture in, and onEnter loads the icon sheet, starts observing and draws for the
 * first time. From then on the card and equipment notifications lead back to upload_value, and no
 * click handler redraws by itself. Icons and equipment positions are numbered differently, and
 * get_equip_position_by_icon_index is the bridge between them.
 */
#include "GameScene/CenterLayer/CardEquipLayer.h"

#include <iterator>
#include <vector>

#include "ControllScene/GuideTags.h"
#include "GameData/CoreData.h"
#include "GameData/equip_config.h"
#include "GameLayer.h"
#include "GameScene/CenterLayer/CardNatureLayer.h"
#include "GameScene/CenterLayer/CardQualityLayer.h"
#include "GameScene/CenterLayer/CardSkillLayer.h"
#include "GameScene/CenterLayer/CardUnionLayer.h"
#include "GameScene/CenterLayer/CardUpgradeLayer.h"
#include "GameScene/CenterLayer/Equip/EquipSwitchLayer.h"
#include "GameScene/CenterLayer/ViewCard.h"
#include "NotificationNames.h"
#include "PoCpp/card_pObject.h"
#include "PoCpp/equip_pObject.h"
#include "Protocol/ActionManage.h"
#include "Util/NodexUtil.h"
#include "engine/core/Engine.h"

namespace {

lumen::NotificationCenter& notifications() { return lumen::Engine::current()->notifications(); }

// Labels come from the layout, so one that the layout lacks is null here and is skipped.
void setText(lumen::Label* label, const std::string& text) {
    if (label != nullptr) label->setString(text);
}

void setNumber(lumen::Label* label, int value) { setText(label, NodexUtil::intValueToString(value)); }

}  // namespace

CardEquipLayer::~CardEquipLayer() = default;

// Takes only the id out of the record, so the pointer need not outlive the call. Nothing is
// redrawn: on a page already on stage the caller has to follow with upload_value, while before
// onEnter the first draw picks the id up.
void CardEquipLayer::set_card_object(card_pObject* card) {
    if (card == nullptr) {
        lumen::logDebug("set card to null");
        return;
    }
    card_id_ = card->get_id();
    lumen::logDebug("set card to %d, id=%d", card->get_card_type(), card_id_);
}

card_pObject* CardEquipLayer::get_card_object() const { return CoreData::shareCoreData()->get_card_by_id(card_id_); }

int CardEquipLayer::get_equip_position_by_icon_index(int index) {
    static const int kPositions[] = {2, 3, 4, 1, 5, 6};
    // The result 0 is no position: show_equip_switch_layer refuses it, so a wrong icon number
    // opens nothing.
    if (index < 0 || index >= static_cast<int>(std::size(kPositions))) return 0;
    return kPositions[index];
}

// The pictures follow the order of the icons, not of the equipment positions. Icon 4 shows
// position 1, so the fourth name here is the picture of position 1; a change to the order in
// kPositions needs the same change here.
std::string CardEquipLayer::emptySlotFrame(int icon) {
    static const char* const kFrames[] = {"ui_zhuagnbei_wuqi.png",   "ui_zhuagnbei_xiongjia.png",
                                          "ui_zhuagnbei_pifeng.png", "ui_zhuagnbei_toushi.png",
                                          "ui_zhuagnbei_erhuan.png", "ui_zhuagnbei_xianglian.png"};
    if (icon < 1 || icon > static_cast<int>(std::size(kFrames))) return std::string();
    return kFrames[icon - 1];
}

// Resolves the card anew on each call, as the record may have been replaced since the last draw.
// When the card is gone it returns before touching any node, so what was drawn last stays on
// screen.
void CardEquipLayer::upload_value() {
    card_pObject* card = get_card_object();
    if (card == nullptr) return;
    lumen::logDebug("card_object=%d", card_id_);
    if (view_card_) {
        // The type goes in first, since the picture's own upload_value draws from what it has been
        // given.
        view_card_->set_card_type(card->get_card_type());
        view_card_->upload_value();
    }
    figures_.draw(card);
    update_equip(card);
}

void CardEquipLayer::update_equip(card_pObject* card) {
    LM_GUARD(card != nullptr);
    std::vector<equip_pObject*> slots;
    // The result is indexed by position minus 1 and without a size check, so the call has to leave
    // six entries, with null for an empty slot.
    CoreData::shareCoreData()->get_equip_array_by_card_id(card->get_id(), slots);
    // k is the icon number from 1, and both arrays count from 0. For k = 4 the index 3 gives
    // position 1, so icons_[3] draws slots[0]; for k = 1 position 2 makes icons_[0] draw slots[1].
    for (int k = 1; k <= kIconCount; ++k) {
        const int position = get_equip_position_by_icon_index(k - 1);
        drawIcon(icons_[static_cast<size_t>(k - 1)], k, slots[static_cast<size_t>(position - 1)]);
    }
}

void CardEquipLayer::drawIcon(Icon& icon, int iconNumber, equip_pObject* piece) {
    // An empty slot has to be cleared by hand, because the same icon may still show the piece that
    // was just taken off. The name's colour can stay, as its text is empty and the next piece with
    // a row sets it again.
    if (piece == nullptr) {
        setText(icon.name.get(), std::string());
        setText(icon.level.get(), std::string());
        if (icon.sprite) NodexUtil::replaceSpriteFrame(icon.sprite.get(), emptySlotFrame(iconNumber));
        return;
    }
    equip_config* equips = equip_config::shareConfig();
    // Written before the row is looked up, so the name follows the piece even when its type has no
    // row.
    setText(icon.name.get(), equips->get_equip_name_by_type(piece->get_equip_type()));
    equipObject* row = equips->query_equip_by_type_id(piece->get_equip_type());
    // A type without a row leaves the picture and the level as they were.
    if (row == nullptr) return;
    // The row holds the picture's bare name; the frames in the sheet carry the ".png" ending. The
    // frame must already be cached, which onEnter sees to before the first draw.
    if (icon.sprite) NodexUtil::replaceSpriteFrame(icon.sprite.get(), row->getequip_equip_image() + ".png");
    if (icon.name) icon.name->setColor(equips->get_equip_name_color_by_quality(row->getequip_quality()));
    setNumber(icon.level.get(), piece->get_strengthen_level());
}

// Takes an equipment position, not an icon number. Position 0 from a failed icon lookup ends at
// the range check, and a card that is gone opens no switcher. The switcher gets the card's id
// instead of the record and hangs under this page, so it leaves the stage with it.
void CardEquipLayer::show_equip_switch_layer(int position) {
    if (position < 1 || position > kIconCount) return;
    card_pObject* card = get_card_object();
    if (card == nullptr) return;
    EquipSwitchLayer::openForCardSlot(this, card_id_, position, kEquipSwitchTag, kSwitcherZ);
}

void CardEquipLayer::on_skill_click(lumen::Ref*, unsigned) { openDetailPage<CardSkillLayer>("CardSkillLayer"); }

void CardEquipLayer::on_union_click(lumen::Ref*, unsigned) { openDetailPage<CardUnionLayer>("CardUnionLayer"); }

void CardEquipLayer::on_nature_click(lumen::Ref*, unsigned) { openDetailPage<CardNatureLayer>("CardNatureLayer"); }

// The popup becomes a child of the hub and goes away with it, unlike the level-up popup, which
// hangs on the game scene. The card is resolved first, so no popup is built for a card that is
// gone.
void CardEquipLayer::on_quality_click(lumen::Ref*, unsigned) {
    card_pObject* card = get_card_object();
    if (card == nullptr) return;
    CardQualityLayer* popup = CardQualityLayer::createCCBNodeAndAnmitionmanage("CardQualityLayer", "CardQualityLayer");
    LM_GUARD(popup != nullptr);
    popup->setTag(kCardQualityTag);  // the same tag as under the nature page
    // The card is handed over before addChild, so the popup already knows it when it enters the
    // stage.
    popup->setCard(card);
    addChild(popup);
}

// Hangs the popup on the game scene so that it lies over the whole root and not just within the
// hub. Without a running scene there is no parent for it, and nothing is built.
void CardEquipLayer::on_uplevel_click(lumen::Ref*, unsigned) {
    card_pObject* card = get_card_object();
    if (card == nullptr) return;
    GameLayer* game = GameLayer::shareScene();
    LM_GUARD(game != nullptr);
    CardUpgradeLayer* popup = CardUpgradeLayer::createCCBNodeAndAnmitionmanage("CardUpgradeLayer", "CardUpgradeLayer");
    LM_GUARD(popup != nullptr);
    popup->setCard(card);
    game->addChild(popup, kUpgradePopupZ);
}

// Turns an icon number from 1 to 6 into its equipment position. Icon 1 becomes index 0 and opens
// position 2; icon 4 becomes index 3 and opens position 1.
void CardEquipLayer::selectIcon(int icon) { show_equip_switch_layer(get_equip_position_by_icon_index(icon - 1)); }

void CardEquipLayer::on_select_equip_1_click(lumen::Ref*, unsigned) { selectIcon(1); }
void CardEquipLayer::on_select_equip_2_click(lumen::Ref*, unsigned) { selectIcon(2); }
void CardEquipLayer::on_select_equip_3_click(lumen::Ref*, unsigned) { selectIcon(3); }
void CardEquipLayer::on_select_equip_4_click(lumen::Ref*, unsigned) { selectIcon(4); }
void CardEquipLayer::on_select_equip_5_click(lumen::Ref*, unsigned) { selectIcon(5); }
void CardEquipLayer::on_select_equip_6_click(lumen::Ref*, unsigned) { selectIcon(6); }

// The lookup serves only as a check that the card still exists; the request itself carries just
// the id.
void CardEquipLayer::on_unload_all_click(lumen::Ref*, unsigned) {
    // No reply handler: the reply's change set redraws the hub.
    if (get_card_object() != nullptr) ActionManage::shareManager()->action_send_logic_equip_unload_all(card_id_);
}

void CardEquipLayer::on_upgard_nature_click(lumen::Ref*, unsigned) {
    // Sends nothing: no screen picks the nature to upgrade, and index 0 is
    // no nature, which the server would refuse.
}

// return_layer_ is E_RETURN_CARD_LIST unless the opener set another value through setReturnLayer.
void CardEquipLayer::on_back_click(lumen::Ref*, unsigned) { CardPageTabs::back(card_id_, return_layer_, kDetailPageZ); }

void CardEquipLayer::on_card_list_change_callback(lumen::Ref*) { upload_value(); }

// A change of equipment also moves the stat bonuses, which are totals minus base values, so the
// whole card is redrawn and not just the icons through update_equip.
void CardEquipLayer::on_equip_list_change_callback(lumen::Ref*) { upload_value(); }

// Runs once the layout's members are bound, which is why team_card_node_ can be used as the
// parent. The picture is created once here and later only given a new type; if it cannot be
// created, upload_value skips it and still draws the figures and icons.
void CardEquipLayer::onNodeLoaded(lumen::Node*, lumen::NodeLoader*) {
    LM_GUARD(team_card_node_ != nullptr);
    view_card_ = ViewCard::createCCBNodeAndAnmitionmanage("ViewCard", "ViewCard");
    if (view_card_) team_card_node_->addChild(view_card_.get());
}

void CardEquipLayer::onEnter() {
    LayoutNode::onEnter();
    // Has to come before upload_value below, since drawIcon looks its frames up by name.
    lumen::Engine::current()->frames().loadSheet(kIconSheet);
    notifications().addObserver(this, notification_selector(CardEquipLayer::on_card_list_change_callback),
                                ROLE_CARD_LIST_CHANGE);
    notifications().addObserver(this, notification_selector(CardEquipLayer::on_equip_list_change_callback),
                                EQUIP_LIST_CHANGE);
    // Shows the state as it is now; the observers above only report later changes, so without this
    // call the page would keep the layout's placeholder contents until one arrives.
    upload_value();
}

// Undoes the registrations of onEnter one by one. A notification added there needs its removal
// here, or the center would go on calling a page that has left the stage.
void CardEquipLayer::onExit() {
    notifications().removeObserver(this, ROLE_CARD_LIST_CHANGE);
    notifications().removeObserver(this, EQUIP_LIST_CHANGE);
    LayoutNode::onExit();
}

bool CardEquipLayer::assignMember(lumen::Ref* target, const std::string& name, lumen::Node* node) {
    LAYOUT_MEMBERS_OF(target);
    // The figures' labels are offered the name first, and only a name they do not know goes on to
    // the list below.
    if (figures_.assignMember(name, node)) return true;
    LAYOUT_MEMBER("team_card_node", lumen::Node, team_card_node_);
    // The layout counts its icons from 1 and icons_ from 0, so "_label_equip_1" belongs in
    // icons_[0]. Name, level and sprite of one icon must land at the same index, because drawIcon
    // treats them as one.
    LAYOUT_MEMBER("_label_equip_1", lumen::Label, icons_[0].name);
    LAYOUT_MEMBER("_label_equip_2", lumen::Label, icons_[1].name);
    LAYOUT_MEMBER("_label_equip_3", lumen::Label, icons_[2].name);
    LAYOUT_MEMBER("_label_equip_4", lumen::Label, icons_[3].name);
    LAYOUT_MEMBER("_label_equip_5", lumen::Label, icons_[4].name);
    LAYOUT_MEMBER("_label_equip_6", lumen::Label, icons_[5].name);
    LAYOUT_MEMBER("_label_level_1", lumen::Label, icons_[0].level);
    LAYOUT_MEMBER("_label_level_2", lumen::Label, icons_[1].level);
    LAYOUT_MEMBER("_label_level_3", lumen::Label, icons_[2].level);
    LAYOUT_MEMBER("_label_level_4", lumen::Label, icons_[3].level);
    LAYOUT_MEMBER("_label_level_5", lumen::Label, icons_[4].level);
    LAYOUT_MEMBER("_label_level_6", lumen::Label, icons_[5].level);
    LAYOUT_MEMBER("equip_icon_1_sprite", lumen::Sprite, icons_[0].sprite);
    LAYOUT_MEMBER("equip_icon_2_sprite", lumen::Sprite, icons_[1].sprite);
    LAYOUT_MEMBER("equip_icon_3_sprite", lumen::Sprite, icons_[2].sprite);
    LAYOUT_MEMBER("equip_icon_4_sprite", lumen::Sprite, icons_[3].sprite);
    LAYOUT_MEMBER("equip_icon_5_sprite", lumen::Sprite, icons_[4].sprite);
    LAYOUT_MEMBER("equip_icon_6_sprite", lumen::Sprite, icons_[5].sprite);
    LAYOUT_MEMBER("quality_btn", lumen::Button, quality_btn_);
    LAYOUT_MEMBER("nature_1_btn", lumen::Button, nature_1_btn_);
    LAYOUT_MEMBER("_btn_equip_1", lumen::Button, _btn_equip_[0]);
    LAYOUT_MEMBER("_btn_equip_2", lumen::Button, _btn_equip_[1]);
    LAYOUT_MEMBER("_btn_equip_3", lumen::Button, _btn_equip_[2]);
    LAYOUT_MEMBER("_btn_equip_4", lumen::Button, _btn_equip_[3]);
    LAYOUT_MEMBER("_btn_equip_5", lumen::Button, _btn_equip_[4]);
    LAYOUT_MEMBER("_btn_equip_6", lumen::Button, _btn_equip_[5]);
    LAYOUT_MEMBER("_btn_nature", lumen::Button, _btn_nature_);
    // A name found in neither list is reported as handled too.
    return true;
}

// Matches the handler names written in the layout, so a method renamed here must keep its string.
// An unknown name gives null.
lumen::SEL_Control CardEquipLayer::resolveButtonHandler(lumen::Ref* target, const std::string& name) {
    LAYOUT_HANDLERS_OF(target);
    LAYOUT_HANDLER("on_skill_click", CardEquipLayer::on_skill_click);
    LAYOUT_HANDLER("on_union_click", CardEquipLayer::on_union_click);
    LAYOUT_HANDLER("on_nature_click", CardEquipLayer::on_nature_click);
    LAYOUT_HANDLER("on_quality_click", CardEquipLayer::on_quality_click);
    LAYOUT_HANDLER("on_uplevel_click", CardEquipLayer::on_uplevel_click);
    LAYOUT_HANDLER("on_select_equip_1_click", CardEquipLayer::on_select_equip_1_click);
    LAYOUT_HANDLER("on_select_equip_2_click", CardEquipLayer::on_select_equip_2_click);
    LAYOUT_HANDLER("on_select_equip_3_click", CardEquipLayer::on_select_equip_3_click);
    LAYOUT_HANDLER("on_select_equip_4_click", CardEquipLayer::on_select_equip_4_click);
    LAYOUT_HANDLER("on_select_equip_5_click", CardEquipLayer::on_select_equip_5_click);
    LAYOUT_HANDLER("on_select_equip_6_click", CardEquipLayer::on_select_equip_6_click);
    LAYOUT_HANDLER("on_unload_all_click", CardEquipLayer::on_unload_all_click);
    LAYOUT_HANDLER("on_upgard_nature_click", CardEquipLayer::on_upgard_nature_click);
    LAYOUT_HANDLER("on_back_click", CardEquipLayer::on_back_click);
    return nullptr;
}
