/*
 * Shows a card's skills and requests upgrades, driven by server replies rather than by local
 * changes. onEnter registers the reply handlers and sends the skill query; its reply fills
 * skill_list_, from which the slots, the two level panels and the costs are drawn. An upgrade
 * request changes nothing here by itself: the later change of the card list sends a new query, and
 * that reply redraws the page with the first skill selected. onExit undoes the registrations.
 */
#include "GameScene/CenterLayer/CardSkillLayer.h"

#include <iterator>

#include "GameData/CoreData.h"
#include "GameData/StringConfig.h"
#include "GameScene/CenterLayer/CardEquipLayer.h"
#include "GameScene/CenterLayer/CardNatureLayer.h"
#include "GameScene/CenterLayer/CardPageTabs.h"
#include "GameScene/CenterLayer/CardPopupUtil.h"
#include "GameScene/CenterLayer/CardTypeSkills.h"
#include "GameScene/CenterLayer/CardUnionLayer.h"
#include "GameScene/CenterLayer/CostColors.h"
#include "Logic/LogicHandlerTable.h"
#include "MsgObject/BaseReusltData.h"
#include "NotificationNames.h"
#include "PlayEffect.h"
#include "PoCpp/card_skill_pObject.h"
#include "PoCpp/role_pObject.h"
#include "Protocol/ActionManage.h"
#include "Protocol/QueryActionManage.h"
#include "Protocol/RequestManager.h"
#include "Util/NodexUtil.h"
#include "engine/core/Engine.h"

namespace {

using U = CardPopupUtil;

// What a card or a role has is met against what the upgrade asks: green, else red.
lumen::Color3B costColour(bool met) { return met ? cost_colors::kEnough : cost_colors::kShort; }

// Null is accepted because a layout need not bind every member.
void setShown(lumen::Node* node, bool shown) {
    if (node != nullptr) node->setVisible(shown);
}

void showString(lumen::Label* label, int stringId) {
    U::showText(label, StringConfig::shareConfig()->getString(stringId).c_str());
}

void showIcon(lumen::Sprite* icon, const card_skill_typeObject& row) {
    if (icon != nullptr) NodexUtil::replaceSpriteFrame(icon, row.getcard_skill_type_skill_icon() + ".png");
}

}  // namespace

CardSkillLayer::~CardSkillLayer() = default;

// Gives null for a missing list, an index out of range or an entry of another type, so callers
// need one check. With three skills, index 2 is the last and 3 gives null.
card_skill_pObject* CardSkillLayer::skillAt(int index) const {
    if (!skill_list_ || index < 0 || static_cast<size_t>(index) >= skill_list_->count()) return nullptr;
    return dynamic_cast<card_skill_pObject*>(skill_list_->at(static_cast<size_t>(index)));
}

// The picture waits for the skill list too: without a list nothing is redrawn, even when the card
// has changed.
void CardSkillLayer::upload_value() {
    if (!skill_list_) return;
    if (card_pObject* card = card_.get(); card != nullptr && view_card_) {
        view_card_->set_card_type(card->get_card_type());
        view_card_->upload_value();
    }
    for (int k = 0; k < kSlots; ++k) {
        // Slot index 3 gets null whatever the list holds, so drawSlot hides it.
        drawSlot(members_.slots[static_cast<size_t>(k)], k < kShownSlots ? skillAt(k) : nullptr);
    }
}

// A slot without a skill, or whose skill has no row, is hidden.
void CardSkillLayer::drawSlot(Slot& slot, card_skill_pObject* skill) {
    card_skill_typeObject* row = skill != nullptr ? skill->get_curr_skill_config() : nullptr;
    // The casts give the icon and the two labels one common type, which the braced list needs.
    for (lumen::Node* node : {static_cast<lumen::Node*>(slot.icon.get()), static_cast<lumen::Node*>(slot.level.get()),
                              static_cast<lumen::Node*>(slot.name.get())}) {
        setShown(node, row != nullptr);
    }
    // Visibility is settled above for both cases; from here on the row is dereferenced.
    if (row == nullptr) return;
    showIcon(slot.icon.get(), *row);
    U::showText(slot.level.get(), CardTypeSkills::levelText(*row).c_str());
    showString(slot.name.get(), row->getcard_skill_type_name());
}

// An index without a skill returns before select_index_ changes, so the selection and the drawn
// panels stay as they were.
void CardSkillLayer::upload_value_select_skill(int index) {
    card_skill_pObject* skill = skillAt(index);
    if (skill == nullptr) return;
    select_index_ = index;
    card_skill_typeObject* current = skill->get_curr_skill_config();
    // At the top level the record's next row is its current one.
    card_skill_typeObject* next = skill->get_next_skill_config();
    // False also when there is no current row, which lets drawCosts read its row whenever hasNext
    // is true. At the top level next equals current, so the next panel and the costs show "-" and
    // the button is disabled.
    const bool hasNext = current != nullptr && next != nullptr && next != current;
    drawPanel(members_.current, current, false);
    drawPanel(members_.next, hasNext ? next : nullptr, true);
    drawCosts(current, hasNext);
}

// The current panel is drawn with dash false and the next panel with dash true, so only a missing
// next level is marked by "-".
void CardSkillLayer::drawPanel(Panel& panel, card_skill_typeObject* row, bool dash) {
    setShown(panel.icon.get(), row != nullptr);
    if (row == nullptr) {
        const char* text = dash ? "-" : "";
        for (lumen::Label* label : {panel.level.get(), panel.name.get(), panel.desc.get()}) U::showText(label, text);
        return;
    }
    showIcon(panel.icon.get(), *row);
    U::showText(panel.level.get(), CardTypeSkills::levelText(*row).c_str());
    showString(panel.name.get(), row->getcard_skill_type_name());
    showString(panel.desc.get(), row->getcard_skill_type_desc());
}

// The costs of the current row against the card's level and the role's
// gold and stone; the button goes only when all three are met and a next
// level exists. Without one the costs show "-".
void CardSkillLayer::drawCosts(card_skill_typeObject* row, bool hasNext) {
    // labels, needs and has are parallel arrays in the order level, gold, stone. The loop pairs
    // them by index, so a change of order has to be made in all three.
    lumen::Label* labels[] = {members_.req_level.get(), members_.req_gold.get(), members_.req_stone.get()};
    card_pObject* card = card_.refresh();
    const role_pObject* role = CoreData::shareCoreData()->get_my_role_info();
    if (!hasNext || card == nullptr || role == nullptr) {
        for (lumen::Label* label : labels) {
            U::showText(label, "-");
            // Resets the colour as well, or a cost shown red for the previously selected skill
            // would leave its "-" red.
            U::tint(label, cost_colors::kMet);
        }
        if (m_pSkillLevelBtn_) m_pSkillLevelBtn_->setEnabled(false);
        return;
    }
    const int needs[] = {row->getcard_skill_type_req_card_level(), row->getcard_skill_type_cost_gold(),
                         row->getcard_skill_type_cost_stone()};
    const int has[] = {card->get_level(), role->get_gold(), role->get_stone()};
    bool all = true;
    // Having exactly the amount is enough. With needs 10, 500, 20 against 12, 500, 5, level and
    // gold are green, stone is red and the button is disabled. The loop does not stop at the first
    // shortfall, because each label still has to be drawn.
    for (size_t k = 0; k < std::size(labels); ++k) {
        const bool met = has[k] >= needs[k];
        U::showNumber(labels[k], needs[k]);
        U::tint(labels[k], costColour(met));
        all = all && met;
    }
    if (m_pSkillLevelBtn_) m_pSkillLevelBtn_->setEnabled(all);
}

void CardSkillLayer::on_skill_1_click(lumen::Ref*, unsigned) { upload_value_select_skill(0); }
void CardSkillLayer::on_skill_2_click(lumen::Ref*, unsigned) { upload_value_select_skill(1); }
void CardSkillLayer::on_skill_3_click(lumen::Ref*, unsigned) { upload_value_select_skill(2); }
void CardSkillLayer::on_skill_4_click(lumen::Ref*, unsigned) { upload_value_select_skill(3); }

// drawCosts settles through the button whether the upgrade can be paid; here only a selected skill
// and a card are needed to fill the request. Nothing is redrawn until the server's answer has
// changed the card list.
void CardSkillLayer::on_upgared_skill_click(lumen::Ref*, unsigned) {
    card_skill_pObject* skill = skillAt(select_index_);
    if (skill == nullptr || card_.get() == nullptr) return;
    ActionManage::shareManager()->action_send_logic_upgrade_card_skill(card_.id(), skill->get_id());
}

// The three tab handlers pass return_layer_ along, so the return target chosen for this page
// carries over to the next tab.
void CardSkillLayer::on_nature_click(lumen::Ref*, unsigned) {
    CardPageTabs::open<CardNatureLayer>("CardNatureLayer", card_.refresh(), return_layer_);
}

void CardSkillLayer::on_equip_click(lumen::Ref*, unsigned) {
    CardPageTabs::open<CardEquipLayer>("CardEquipLayer", card_.refresh(), return_layer_);
}

void CardSkillLayer::on_union_click(lumen::Ref*, unsigned) {
    CardPageTabs::open<CardUnionLayer>("CardUnionLayer", card_.refresh(), return_layer_);
}

// Bound in resolveButtonHandler like the others, but a press changes nothing.
void CardSkillLayer::on_skill_click(lumen::Ref*, unsigned) {}

void CardSkillLayer::on_back_click(lumen::Ref*, unsigned) {
    CardPageTabs::back(card_.id(), return_layer_, CardPageTabs::kTeamPageZ);
}

// The list is stored before the two draw calls because both read it through skillAt. When the
// reply carries no array the list becomes null, both calls return at once and the earlier drawing
// stays.
void CardSkillLayer::process_role_card_skill(lumen::Ref*, lumen::Ref* result) {
    BaseReusltData* reply = logic::replyOf(result);
    if (reply == nullptr) return;
    // Whatever the code: a refused query leaves the page without a list.
    set_skill_list(dynamic_cast<lumen::Array*>(reply->get_reuslt_data_object()));
    upload_value();
    upload_value_select_skill(0);
}

void CardSkillLayer::process_upgrade_card_skill(lumen::Ref*, lumen::Ref* result) {
    // Success shows through the change of the player's cards.
    BaseReusltData* reply = logic::replyOf(result);
    // Return code 0 counts as success and needs no action here; other codes are shown as an alert.
    if (reply != nullptr && reply->get_reuslt_ret() != 0) logic::showError(reply->get_reuslt_ret(), LogicError::alert);
}

// Only the effect plays at once. The slots and panels keep their old values until the reply to the
// new query arrives.
void CardSkillLayer::on_card_list_change_callback(lumen::Ref*) {
    card_.refresh();
    PlayEffect::playEffect(this, kChangeEffect, true);
    sendSkillQuery();
}

void CardSkillLayer::sendSkillQuery() {
    if (card_.get() != nullptr) QueryActionManage::shareManager()->query_send_logic_role_card_skill_list(card_.id());
}

// Depends on assignMember having bound team_card_node. The view is kept in a member besides being
// a child, because upload_value hands it the card type on each draw.
void CardSkillLayer::onNodeLoaded(lumen::Node*, lumen::NodeLoader*) {
    LM_GUARD(members_.team_card_node != nullptr);
    view_card_ = ViewCard::createCCBNodeAndAnmitionmanage("ViewCard", "ViewCard");
    if (view_card_) members_.team_card_node->addChild(view_card_.get());
}

void CardSkillLayer::onEnter() {
    LayoutNode::onEnter();
    // Both handlers are registered before the query is sent, so that its reply finds a receiver.
    QueryActionManage::shareManager()->register_target_query_role_card_skill_list(
        this, sinvocation_selector(CardSkillLayer::process_role_card_skill));
    ActionManage::shareManager()->register_target_action_upgrade_card_skill(
        this, sinvocation_selector(CardSkillLayer::process_upgrade_card_skill));
    sendSkillQuery();
    lumen::Engine::current()->notifications().addObserver(
        this, notification_selector(CardSkillLayer::on_card_list_change_callback), ROLE_CARD_LIST_CHANGE);
}

void CardSkillLayer::onExit() {
    // The layer may leave the stage when there is no current engine; then there is no notification
    // centre to unregister from.
    if (lumen::Engine* engine = lumen::Engine::current()) {
        engine->notifications().removeObserver(this, ROLE_CARD_LIST_CHANGE);
    }
    // Counterpart of the two registrations in onEnter: a reply that comes after the page has left
    // must not reach it.
    RequestManager::removeTargetEverywhere(this);
    LayoutNode::onExit();
}

bool CardSkillLayer::assignMember(lumen::Ref* target, const std::string& name, lumen::Node* node) {
    LAYOUT_MEMBERS_OF(target);
    // The shared members get the first try; a false result only means the name may be the page's
    // own button.
    if (members_.assign(name, node)) return true;
    LAYOUT_MEMBER("m_pSkillLevelBtn", lumen::Button, m_pSkillLevelBtn_);
    return true;
}

lumen::SEL_Control CardSkillLayer::resolveButtonHandler(lumen::Ref* target, const std::string& name) {
    LAYOUT_HANDLERS_OF(target);
    LAYOUT_HANDLER("on_skill_1_click", CardSkillLayer::on_skill_1_click);
    LAYOUT_HANDLER("on_skill_2_click", CardSkillLayer::on_skill_2_click);
    LAYOUT_HANDLER("on_skill_3_click", CardSkillLayer::on_skill_3_click);
    LAYOUT_HANDLER("on_skill_4_click", CardSkillLayer::on_skill_4_click);
    LAYOUT_HANDLER("on_upgared_skill_click", CardSkillLayer::on_upgared_skill_click);
    LAYOUT_HANDLER("on_nature_click", CardSkillLayer::on_nature_click);
    LAYOUT_HANDLER("on_equip_click", CardSkillLayer::on_equip_click);
    LAYOUT_HANDLER("on_union_click", CardSkillLayer::on_union_click);
    LAYOUT_HANDLER("on_skill_click", CardSkillLayer::on_skill_click);
    LAYOUT_HANDLER("on_back_click", CardSkillLayer::on_back_click);
    return nullptr;
}
