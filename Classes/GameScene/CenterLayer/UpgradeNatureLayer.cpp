/*
 * Draws one nature of the held card from its table row and sends the upgrade request for it.
 * Redraws go through upload_nature_for_index, which finds the row and hands it to the cost and
 * item parts. The upgrade click changes nothing on screen: the reply only gives feedback, and new
 * figures appear when the card-list notification refreshes the held card. The card and the nature
 * index should be set before the popup enters the stage, because onEnter draws at once. The item
 * icon is created in code and replaced on redraw, unlike the labels and sprites bound from the
 * layout.
 */
#include "GameScene/CenterLayer/UpgradeNatureLayer.h"

#include <cstdio>
#include <iterator>

#include "GameData/CoreData.h"
#include "GameData/card_natureObject.h"
#include "GameScene/CenterLayer/CardNatures.h"
#include "GameScene/CenterLayer/CardPopupUtil.h"
#include "GameScene/CenterLayer/CostColors.h"
#include "NotificationNames.h"
#include "PoCpp/card_pObject.h"
#include "PoCpp/role_pObject.h"
#include "Protocol/ActionManage.h"
#include "Protocol/RequestManager.h"
#include "Util/NodexUtil.h"
#include "WarScene/RewardItem.h"
#include "engine/core/Engine.h"

namespace {

using U = CardPopupUtil;

// An empty frame name hides the sprite, and a later valid one shows it again, as the same sprites
// serve each redraw.
void showFrame(lumen::Sprite* sprite, const std::string& frame) {
    if (sprite == nullptr) return;
    sprite->setVisible(!frame.empty());
    if (!frame.empty()) NodexUtil::replaceSpriteFrame(sprite, frame);
}

}  // namespace

UpgradeNatureLayer::~UpgradeNatureLayer() = default;

std::string UpgradeNatureLayer::percentText(int value) {
    char text[48];
    // Dividing by 100.0 rather than 100 keeps the fraction: 1205 gives "12.05 %" and 5 gives "0.05
    // %". The doubled percent sign prints one, and 48 characters hold any int in this form.
    std::snprintf(text, sizeof text, "%.2f %%", value / 100.0);
    return text;
}

void UpgradeNatureLayer::upload_value() { upload_nature_for_index(nature_index_); }

// The index given is only drawn, not stored; the upgrade button still sends nature_index_.
void UpgradeNatureLayer::upload_nature_for_index(int index) {
    card_pObject* card = card_.get();
    if (card == nullptr) return;
    // Index 3, if it is a nature, gives "ui_kapai_shuxing_3.png"; any other index hides the icon.
    // The three pictures depend on the index or the card's nature alone, so they are set before
    // the row is looked up.
    showFrame(natrue_icon_sprite_.get(),
              CardNatures::isNature(index) ? "ui_kapai_shuxing_" + std::to_string(index) + ".png" : "");
    showFrame(natrue_icon_font_sprite_.get(), CardNatures::fontFrame(index));
    showFrame(nature_p_sprite_.get(), CardNatures::pictureFrame(index));
    card_natureObject* row = CardNatures::row(*card, index);
    if (row == nullptr) {
        // No row for the card's level of this nature: nothing to show or pay.
        clearTexts();
        removeItemIcon();
        return;
    }
    const int level = row->getcard_nature_level();
    U::showNumber(nature_level_ttf_.get(), level);
    // The next level is counted from the current one, 9 giving 10, while the next value comes from
    // CardNatures because this row holds only the current level's gain.
    U::showNumber(next_nature_level_ttf_.get(), level + 1);
    U::showText(natrue_value_ttf_.get(), percentText(row->getcard_nature_add_value()).c_str());
    U::showText(next_natrue_value_ttf_.get(), percentText(CardNatures::nextGain(*card, index)).c_str());
    showCosts(*card, *row);
    showItem(*row);
}

// Covers the item counts as well as the level, value and cost labels, so no figure of an earlier
// nature stays beside a missing row.
void UpgradeNatureLayer::clearTexts() {
    for (lumen::Label* label : {nature_level_ttf_.get(), next_nature_level_ttf_.get(), natrue_value_ttf_.get(),
                                next_natrue_value_ttf_.get(), req_gold_ttf_.get(), req_stone_ttf_.get(),
                                req_level_ttf_.get(), m_pItemCount_.get(), m_pCurItemCount_.get()}) {
        U::showText(label, "");
    }
}

// Each cost against what the card and the role have: red when short, white when met.
void UpgradeNatureLayer::showCosts(const card_pObject& card, const card_natureObject& row) {
    // Without role data the role counts as owning 0 gold and stone, so any positive cost shows as
    // short while a cost of 0 is still met. The level requirement is checked against the card, not
    // the role.
    const role_pObject* role = CoreData::shareCoreData()->get_my_role_info();
    struct Cost {
        lumen::Label* label;
        int needed;
        int owned;
    };
    const Cost costs[] = {
        {req_level_ttf_.get(), row.getcard_nature_req_card_level(), card.get_level()},
        {req_gold_ttf_.get(), row.getcard_nature_cost_gold(), role != nullptr ? role->get_gold() : 0},
        {req_stone_ttf_.get(), row.getcard_nature_req_stone(), role != nullptr ? role->get_stone() : 0},
    };
    for (const Cost& cost : costs) {
        U::showNumber(cost.label, cost.needed);
        // Exactly enough is met: a card of level 30 passes a requirement of 30, and one of level
        // 29 does not.
        U::tint(cost.label, cost.owned < cost.needed ? cost_colors::kShort : cost_colors::kMet);
    }
}

// The item the upgrade takes, at the item node's place in its parent, with
// the owned count against the needed one; no icon for a row without an item.
void UpgradeNatureLayer::showItem(const card_natureObject& row) {
    // The old icon goes first because each way out below either leaves no icon or adds a new one;
    // otherwise icons would pile up in the same place.
    removeItemIcon();
    const int type = row.getcard_nature_cost_item_type();
    const int needed = row.getcard_nature_cost_item_count();
    if (type == 0) {
        // A level that takes no item (the last one).
        U::showText(m_pCurItemCount_.get(), "");
        U::showText(m_pItemCount_.get(), "");
        return;
    }
    const int owned = CoreData::shareCoreData()->query_item_count_for_item_type(type);
    const bool enough = owned >= needed;
    U::showNumber(m_pCurItemCount_.get(), owned);
    U::showNumber(m_pItemCount_.get(), needed);
    // Only the owned count carries the colour; the needed count keeps its own. Owning 5 of 5 is
    // enough, 4 of 5 is short.
    U::tint(m_pCurItemCount_.get(), enough ? cost_colors::kEnough : cost_colors::kShort);
    // The counts are already written at this point, so a missing item node costs only the icon.
    // The icon becomes a sibling of that node, which is why it can take over its position
    // unchanged.
    lumen::Node* holder = m_pItemNode_ ? m_pItemNode_->parent() : nullptr;
    if (holder == nullptr) return;
    RewardItem* icon = RewardItem::createCCBNodeAndAnmitionmanage("RewardItem", "RewardItem");
    if (icon == nullptr) return;
    icon->set_item_id(type);
    icon->set_item_cout(needed);
    icon->showTip(this);
    icon->setPosition(m_pItemNode_->position());
    holder->addChild(icon);
    icon->setIconColor(enough ? cost_colors::kMet : cost_colors::kShort);
    // A plain pointer that does not keep the icon alive; its parent does. It therefore has to be
    // cleared whenever the icon is detached.
    item_icon_ = icon;
}

// Does nothing without an icon, so it can be called before each redraw. The pointer is cleared
// right after detaching, so no later call reaches a removed icon.
void UpgradeNatureLayer::removeItemIcon() {
    if (item_icon_ == nullptr) return;
    item_icon_->detach(true);
    item_icon_ = nullptr;
}

void UpgradeNatureLayer::on_upgrade_click(lumen::Ref*, unsigned) {
    if (card_.get() == nullptr) return;
    // The nature goes out as its index together with the held card's id; the costs are not sent.
    ActionManage::shareManager()->action_send_logic_upgrade_card_nature(card_.id(), nature_index_);
}

void UpgradeNatureLayer::on_back_click(lumen::Ref*, unsigned) {
    // The handler runs inside the popup's own button: keep it until it returns.
    lumen::RefPtr<lumen::Node> keep(this);
    detach(true);
}

void UpgradeNatureLayer::process_upgrade_card_nature(lumen::Ref*, lumen::Ref* result) {
    // Only feedback: the figures wait for on_card_list_change_callback.
    U::showReply(this, result, kUpgradeEffect);
}

void UpgradeNatureLayer::on_card_list_change_callback(lumen::Ref*) {
    // Refreshed before drawing, as upload_value reads whatever card is held.
    card_.refresh();
    upload_value();
}

void UpgradeNatureLayer::onEnter() {
    LayoutNode::onEnter();
    ActionManage::shareManager()->register_target_action_upgrade_card_nature(
        this, sinvocation_selector(UpgradeNatureLayer::process_upgrade_card_nature));
    // Observing starts before the first draw, so a card-list change after it leads to a redraw.
    lumen::Engine::current()->notifications().addObserver(
        this, notification_selector(UpgradeNatureLayer::on_card_list_change_callback), ROLE_CARD_LIST_CHANGE);
    upload_value();
}

void UpgradeNatureLayer::onExit() {
    // The notification centre belongs to the engine, so it is reached only while there is one.
    // Both registrations of onEnter are undone here, so that neither a notification nor a reply
    // calls a popup that has left the stage.
    if (lumen::Engine* engine = lumen::Engine::current()) {
        engine->notifications().removeObserver(this, ROLE_CARD_LIST_CHANGE);
    }
    RequestManager::removeTargetEverywhere(this);
    LayoutNode::onExit();
}

// The strings, odd spellings such as "natrue" included, have to match the names in the layout, or
// the member stays null.
bool UpgradeNatureLayer::assignMember(lumen::Ref* target, const std::string& name, lumen::Node* node) {
    LAYOUT_MEMBERS_OF(target);
    LAYOUT_MEMBER("natrue_icon_sprite", lumen::Sprite, natrue_icon_sprite_);
    LAYOUT_MEMBER("natrue_icon_font_sprite", lumen::Sprite, natrue_icon_font_sprite_);
    LAYOUT_MEMBER("nature_p_sprite", lumen::Sprite, nature_p_sprite_);
    LAYOUT_MEMBER("nature_level_ttf", lumen::Label, nature_level_ttf_);
    LAYOUT_MEMBER("next_nature_level_ttf", lumen::Label, next_nature_level_ttf_);
    LAYOUT_MEMBER("natrue_value_ttf", lumen::Label, natrue_value_ttf_);
    LAYOUT_MEMBER("next_natrue_value_ttf", lumen::Label, next_natrue_value_ttf_);
    LAYOUT_MEMBER("req_gold_ttf", lumen::Label, req_gold_ttf_);
    LAYOUT_MEMBER("req_stone_ttf", lumen::Label, req_stone_ttf_);
    LAYOUT_MEMBER("req_level_ttf", lumen::Label, req_level_ttf_);
    LAYOUT_MEMBER("m_pItemCount", lumen::Label, m_pItemCount_);
    LAYOUT_MEMBER("m_pCurItemCount", lumen::Label, m_pCurItemCount_);
    LAYOUT_MEMBER("m_pItemNode", lumen::Node, m_pItemNode_);
    LAYOUT_MEMBER("close_btn", lumen::Button, close_btn_);
    LAYOUT_MEMBER("upgrade_btn", lumen::Button, upgrade_btn_);
    return true;
}

lumen::SEL_Control UpgradeNatureLayer::resolveButtonHandler(lumen::Ref* target, const std::string& name) {
    LAYOUT_HANDLERS_OF(target);
    LAYOUT_HANDLER("on_upgrade_click", UpgradeNatureLayer::on_upgrade_click);
    LAYOUT_HANDLER("on_back_click", UpgradeNatureLayer::on_back_click);
    return nullptr;
}
