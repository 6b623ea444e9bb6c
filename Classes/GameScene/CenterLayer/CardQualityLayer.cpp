/*
 * Draws one card's quality step and sends the request for it. setCard stores the card's id and
 * calls upload_value, which looks the record up again and fills the gold, the current card, the
 * preview, the material slots and the item slots in turn. The request carries only the id; its
 * reply shows an alert or an effect, and the new figures arrive through ROLE_CARD_LIST_CHANGE,
 * which runs upload_value again. Both the observer and the reply registration last from onEnter to
 * onExit.
 */
#include "GameScene/CenterLayer/CardQualityLayer.h"

#include <cstdio>
#include <cstdlib>
#include <vector>

#include "GameData/CardConfig.h"
#include "GameData/CoreData.h"
#include "GameScene/CenterLayer/CardPopupUtil.h"
#include "GameScene/CenterLayer/CostColors.h"
#include "GameScene/CenterLayer/TeamCard.h"
#include "NotificationNames.h"
#include "PlayEffect.h"
#include "PoCpp/card_pObject.h"
#include "Protocol/ActionManage.h"
#include "Protocol/RequestManager.h"
#include "WarScene/RewardCard.h"
#include "WarScene/RewardItem.h"
#include "engine/core/Engine.h"

namespace {

using U = CardPopupUtil;

constexpr EM_METHOD_TYPE kQualityEffect = 2;
// Where the needed-count labels go within their parents: over the item icons.
constexpr int kCountLabelZ = 1;

// The card type of the next quality of the same class: the class id
// followed directly by the quality + 1, read back as a number (class 1001 at
// quality 3 gives 10014).
int nextQualityType(const card_typeObject& type) {
    // Two 32-bit numbers take at most 11 characters each with a sign, so 32 bytes hold both and
    // the terminator.
    char digits[32];
    std::snprintf(digits, sizeof digits, "%d%d", type.getcard_type_class_id(), type.getcard_type_quality() + 1);
    return std::atoi(digits);
}

// Slots count from 0 while the config fields count from 1. Any slot past 2 reads the fourth field,
// so callers must stay below kCardSlots.
int costCardType(const card_typeObject& t, int slot) {
    switch (slot) {
        case 0: return t.getcard_type_cost_card_type1();
        case 1: return t.getcard_type_cost_card_type2();
        case 2: return t.getcard_type_cost_card_type3();
        default: return t.getcard_type_cost_card_type4();
    }
}

// Slot 0 reads the first item and any other slot the second; costItemCount splits the same way,
// which keeps a type and its count paired.
int costItemType(const card_typeObject& t, int slot) {
    return slot == 0 ? t.getcard_type_cost_item_type1() : t.getcard_type_cost_item_type2();
}

int costItemCount(const card_typeObject& t, int slot) {
    return slot == 0 ? t.getcard_type_cost_item_count1() : t.getcard_type_cost_item_count2();
}

// Puts the icon at the centre of the slot's sprite, in place of what the
// slot showed.
void fillSlot(lumen::Sprite* slot, lumen::Node* icon) {
    // upload_value runs again on each card list change, so without this clear the icons would pile
    // up in the slot. The slot must not be null; both callers test it first.
    slot->clearChildren(true);
    const lumen::Size area = slot->contentSize();
    icon->setPosition(area.width / 2, area.height / 2);
    slot->addChild(icon);
}

}  // namespace

CardQualityLayer::~CardQualityLayer() = default;

bool CardQualityLayer::init() {
    if (!LayoutPopup::init()) return false;
    lumen::Engine* engine = lumen::Engine::current();
    LM_GUARD(engine != nullptr, false);
    // Loaded at creation, ahead of the setCard call that draws the first item icons.
    engine->frames().loadSheet(kItemSheet);
    return true;
}

void CardQualityLayer::setCard(card_pObject* card) {
    // A null card leaves both the stored id and the drawing as they were.
    if (card == nullptr) return;
    set_card_id(card->get_id());
    upload_value();
}

void CardQualityLayer::onNodeLoaded(lumen::Node*, lumen::NodeLoader*) {
    // The portraits need the frame sprites, so they are made once the layout has bound its
    // members. The frames own them as children and the popup keeps plain pointers; a missing frame
    // gives a null portrait, which showPortrait skips.
    curr_portrait_ = U::addPortrait(curr_quality_card_sprite_.get());
    next_portrait_ = U::addPortrait(next_quality_card_sprite_.get());
    for (const auto& label : cost_item_count_ttf_) {
        if (label && label->parent() != nullptr) label->parent()->setChildZ(label.get(), kCountLabelZ);
    }
}

void CardQualityLayer::upload_value() {
    CoreData* data = CoreData::shareCoreData();
    // Looked up by id on each draw, so a record that was replaced, or whose type and level
    // changed, is drawn as it is now. The return below comes before any label is touched, which
    // keeps the old drawing whole.
    card_pObject* card = data->query_card_list_card_id(card_id_);
    if (card == nullptr) return;
    const card_typeObject* type = card->get_config();
    const role_pObject* role = data->get_my_role_info();
    LM_GUARD(type != nullptr && role != nullptr);
    const int level = card->get_level();

    // Q1: the gold the step costs.
    U::showNumber(m_pCostGold_.get(), type->getcard_type_cost_gold());
    // Gold equal to the cost is enough: at a cost of 500, a player with 500 gets kMet and one with
    // 499 gets kShort.
    U::tint(m_pCostGold_.get(),
            role->get_gold() < type->getcard_type_cost_gold() ? cost_colors::kShort : cost_colors::kMet);

    // Q2: the card now, with its equipment.
    U::showNumber(m_pCurLv_.get(), level);
    // The braces fill Stats by position, so the order must stay hp, att, def, speed. These are the
    // card's totals, while the preview's numbers come from statsAt and leave equipment out.
    U::showStats({card->get_hp_total(), card->get_att_total(), card->get_def_total(), card->get_speed_total()},
                 curr_hp_ttf_.get(), curr_att_ttf_.get(), curr_def_ttf_.get(), curr_speed_ttf_.get());
    U::showPortrait(curr_portrait_, card->get_card_type());

    showNextQuality(*type, level);
    showMaterialCards(*type);
    showItems(*type);
}

// Q3: the next quality's card type at the current type's max level; a
// quality with no next type leaves the preview as it was.
void CardQualityLayer::showNextQuality(const card_typeObject& type, int level) {
    // The id is built, not read from a config field, so the lookup below is what tells whether
    // that quality exists.
    const int nextId = nextQualityType(type);
    const card_typeObject* next = CardConfig::shareConfig()->query_card_type_config_card_id(nextId);
    if (next == nullptr) return;
    // This one level is both what the card has to reach and the level the preview is worked out
    // for. With a max level of 30, a card at level 20 shows 30 on both labels and its own level in
    // kShort; at 30 its level turns kEnough.
    const int maxLevel = type.getcard_type_max_level();
    U::showPortrait(next_portrait_, nextId);
    U::showNumber(m_pNeedLv_.get(), maxLevel);
    U::showNumber(m_pNextLv_.get(), maxLevel);
    U::showStats(U::statsAt(*next, maxLevel), next_hp_ttf_.get(), next_att_ttf_.get(), next_def_ttf_.get(),
                 next_speed_ttf_.get());
    U::tint(m_pCurLv_.get(), level < maxLevel ? cost_colors::kShort : cost_colors::kEnough);
}

// Q4: each material slot needs a card of that type of its own, never this
// card; the first such card in the list's order is taken for it.
void CardQualityLayer::showMaterialCards(const card_typeObject& type) {
    // The cards still free to be used as material, rebuilt on each draw. The pointers are borrowed
    // from the player's list and are used only within this call.
    std::vector<card_pObject*> others;
    if (lumen::Array* cards = CoreData::shareCoreData()->get_my_card_list()) {
        for (lumen::Ref* item : *cards) {
            auto* other = dynamic_cast<card_pObject*>(item);
            // Compared by id, so the card being raised is left out even if its record is another
            // object than before.
            if (other != nullptr && other->get_id() != card_id_) others.push_back(other);
        }
    }
    for (int slot = 0; slot < kCardSlots; ++slot) {
        const int wanted = costCardType(type, slot);
        // A wanted type of 0 is taken as a slot the step does not use.
        if (wanted == 0 || !cost_card_type_[slot]) continue;
        RewardCard* icon = RewardCard::createCCBNodeAndAnmitionmanage("RewardCard", "RewardCard");
        if (icon == nullptr) continue;
        icon->set_card_id(wanted);
        icon->set_card_count(1);
        icon->showTip(this);
        fillSlot(cost_card_type_[slot].get(), icon);
        // Starts as met and is changed to kShort below when the search finds no card.
        icon->setIconColor(cost_colors::kMet);
        auto match = others.begin();
        while (match != others.end() && (*match)->get_card_type() != wanted) ++match;
        if (match != others.end()) {
            // Taking the card out of the pool stops it from filling two slots. If slots 1 and 2
            // both want type 10013 and the player has one such card to spare, slot 1 shows as met
            // and slot 2 as short.
            others.erase(match);
        } else {
            icon->setIconColor(cost_colors::kShort);
        }
    }
}

// Q5: the items with the count needed, against the count of the player's
// last stack of the type.
void CardQualityLayer::showItems(const card_typeObject& type) {
    for (int slot = 0; slot < kItemSlots; ++slot) {
        const int itemType = costItemType(type, slot);
        // As with the cards, type 0 counts as an unused slot.
        if (itemType == 0 || !cost_item_type_[slot]) continue;
        const int needed = costItemCount(type, slot);
        RewardItem* icon = RewardItem::createCCBNodeAndAnmitionmanage("RewardItem", "RewardItem");
        if (icon == nullptr) continue;
        icon->set_item_id(itemType);
        icon->set_item_cout(needed);
        icon->showTip(this);
        fillSlot(cost_item_type_[slot].get(), icon);
        const int owned = CoreData::shareCoreData()->query_item_count_for_item_type(itemType);
        U::showNumber(m_pCurItem_[slot].get(), owned);
        U::showNumber(cost_item_count_ttf_[slot].get(), needed);
        // Having exactly the needed count is enough: 10 of 10 passes, 9 of 10 does not. The icon
        // and the owned count follow the same test but use different colours for a pass, kMet and
        // kEnough.
        const bool enough = owned >= needed;
        icon->setIconColor(enough ? cost_colors::kMet : cost_colors::kShort);
        U::tint(m_pCurItem_[slot].get(), enough ? cost_colors::kEnough : cost_colors::kShort);
    }
}

void CardQualityLayer::on_upgrade_quality_click(lumen::Ref*, unsigned) {
    // An id of 0 means no card has been set, so nothing is sent.
    if (card_id_ == 0) return;
    // Sent whatever the colours show: gold, level and materials are not tested here, and a refusal
    // comes back as a code in the reply.
    ActionManage::shareManager()->action_send_logic_upgrade_card_quality(card_id_);
}

void CardQualityLayer::on_back_click(lumen::Ref*, unsigned) { U::closeToCardList(this); }

void CardQualityLayer::process_upgrade_quality(lumen::Ref*, lumen::Ref* result) {
    // No redraw here: the change set's card list change brings the new type.
    U::showReply(this, result, kQualityEffect);
}

// Runs on any change of the card list, not only after a quality step, so materials gained or lost
// while the popup is open are recoloured too.
void CardQualityLayer::onCardListChange(lumen::Ref*) { upload_value(); }

void CardQualityLayer::onEnter() {
    LayoutPopup::onEnter();
    // Observing starts on entering the stage and ends in onExit; a new observer added here needs
    // its removal there.
    lumen::Engine::current()->notifications().addObserver(
        this, notification_selector(CardQualityLayer::onCardListChange), ROLE_CARD_LIST_CHANGE);
    ActionManage::shareManager()->register_target_action_upgrade_card_quality(
        this, sinvocation_selector(CardQualityLayer::process_upgrade_quality));
}

void CardQualityLayer::onExit() {
    // The engine may already be gone when the popup leaves the stage, so it is tested here.
    if (lumen::Engine* engine = lumen::Engine::current()) {
        engine->notifications().removeObserver(this, ROLE_CARD_LIST_CHANGE);
    }
    // Its one reply registration; leaving the stage never builds the request managers again.
    RequestManager::removeTargetEverywhere(this);
    LayoutPopup::onExit();
}

bool CardQualityLayer::assignMember(lumen::Ref* target, const std::string& name, lumen::Node* node) {
    LAYOUT_MEMBERS_OF(target);
    LAYOUT_MEMBER("curr_quality_card_sprite", lumen::Sprite, curr_quality_card_sprite_);
    LAYOUT_MEMBER("next_quality_card_sprite", lumen::Sprite, next_quality_card_sprite_);
    // The layout's names count from 1 and the arrays from 0: cost_card_type1 goes to index 0, the
    // same slot that costCardType reads for the first material. Changing one side alone would show
    // a cost in the wrong place.
    LAYOUT_MEMBER("cost_card_type1", lumen::Sprite, cost_card_type_[0]);
    LAYOUT_MEMBER("cost_card_type2", lumen::Sprite, cost_card_type_[1]);
    LAYOUT_MEMBER("cost_card_type3", lumen::Sprite, cost_card_type_[2]);
    LAYOUT_MEMBER("cost_card_type4", lumen::Sprite, cost_card_type_[3]);
    LAYOUT_MEMBER("cost_item_type1", lumen::Sprite, cost_item_type_[0]);
    LAYOUT_MEMBER("cost_item_type2", lumen::Sprite, cost_item_type_[1]);
    LAYOUT_MEMBER("m_pCurLv", lumen::Label, m_pCurLv_);
    LAYOUT_MEMBER("m_pNeedLv", lumen::Label, m_pNeedLv_);
    LAYOUT_MEMBER("m_pNextLv", lumen::Label, m_pNextLv_);
    LAYOUT_MEMBER("curr_hp_ttf", lumen::Label, curr_hp_ttf_);
    LAYOUT_MEMBER("curr_att_ttf", lumen::Label, curr_att_ttf_);
    LAYOUT_MEMBER("curr_def_ttf", lumen::Label, curr_def_ttf_);
    LAYOUT_MEMBER("curr_speed_ttf", lumen::Label, curr_speed_ttf_);
    LAYOUT_MEMBER("next_hp_ttf", lumen::Label, next_hp_ttf_);
    LAYOUT_MEMBER("next_att_ttf", lumen::Label, next_att_ttf_);
    LAYOUT_MEMBER("next_def_ttf", lumen::Label, next_def_ttf_);
    LAYOUT_MEMBER("next_speed_ttf", lumen::Label, next_speed_ttf_);
    LAYOUT_MEMBER("cost_item_count1_ttf", lumen::Label, cost_item_count_ttf_[0]);
    LAYOUT_MEMBER("cost_item_count2_ttf", lumen::Label, cost_item_count_ttf_[1]);
    LAYOUT_MEMBER("m_pCurItem1", lumen::Label, m_pCurItem_[0]);
    LAYOUT_MEMBER("m_pCurItem2", lumen::Label, m_pCurItem_[1]);
    LAYOUT_MEMBER("m_pCostGold", lumen::Label, m_pCostGold_);
    LAYOUT_MEMBER("quality_btn", lumen::Button, quality_btn_);
    LAYOUT_MEMBER("close_btn", lumen::Button, close_btn_);
    return true;
}

// Maps the layout's handler names to methods; a name that matches neither ends in nullptr.
lumen::SEL_Control CardQualityLayer::resolveButtonHandler(lumen::Ref* target, const std::string& name) {
    LAYOUT_HANDLERS_OF(target);
    LAYOUT_HANDLER("on_upgrade_quality_click", CardQualityLayer::on_upgrade_quality_click);
    LAYOUT_HANDLER("on_back_click", CardQualityLayer::on_back_click);
    return nullptr;
}
