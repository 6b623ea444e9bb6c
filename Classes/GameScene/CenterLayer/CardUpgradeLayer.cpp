/*
 * Shows what a card gains and pays for its next level and sends the level-up requests.
 * upload_value() is the centre: it looks the card up by its id, redraws the labels and sets the
 * two flags that the click handlers test before they send anything. A click changes no value on
 * screen by itself; replies and card list notifications lead back to upload_value(). onEnter makes
 * the registrations for these and onExit undoes them.
 */
#include "GameScene/CenterLayer/CardUpgradeLayer.h"

#include "GameData/CardConfig.h"
#include "GameData/CoreData.h"
#include "GameScene/CenterLayer/CardPopupUtil.h"
#include "GameScene/CenterLayer/CostColors.h"
#include "GameScene/CenterLayer/TeamCard.h"
#include "Logic/CardLogic.h"
#include "NotificationNames.h"
#include "PlayEffect.h"
#include "PoCpp/card_pObject.h"
#include "Protocol/ActionManage.h"
#include "Protocol/RequestManager.h"
#include "engine/core/Engine.h"

namespace {

using U = CardPopupUtil;

// Used for the single level-up and the one-key level-up alike.
constexpr EM_METHOD_TYPE kLevelUpEffect = 1;
const char* const kNoNextLevel = "-";

}  // namespace

CardUpgradeLayer::~CardUpgradeLayer() = default;

void CardUpgradeLayer::setCard(card_pObject* card) {
    // A null card keeps the previous id and drawing.
    if (card == nullptr) return;
    set_card_id(card->get_id());
    upload_value();
}

void CardUpgradeLayer::onNodeLoaded(lumen::Node*, lumen::NodeLoader*) {
    // The portrait hangs on card_bg_sprite_, so it can only be made once the layout's members have
    // been assigned.
    portrait_ = U::addPortrait(card_bg_sprite_.get());
}

void CardUpgradeLayer::upload_value() {
    card_pObject* card = CoreData::shareCoreData()->query_card_list_card_id(card_id_);
    // Leaving here also keeps both flags from the last drawing, so on_upgrade_level_click has to
    // look the card up again before it sends.
    if (card == nullptr) return;
    const card_typeObject* type = card->get_config();
    const role_pObject* role = CoreData::shareCoreData()->get_my_role_info();
    LM_GUARD(type != nullptr && role != nullptr);
    const int level = card->get_level();
    const int pool = role->get_card_exp();
    const int gold = role->get_gold();

    // L1: the values now and at the next level.
    U::showNumber(m_pExpCount_.get(), pool);
    U::showPortrait(portrait_, card->get_card_type());
    U::showNumber(curr_lvl_ttf_.get(), level);
    U::showStats(U::statsAt(*type, level), curr_hp_ttf_.get(), curr_att_ttf_.get(), curr_def_ttf_.get(),
                 curr_speed_ttf_.get());
    const int quality = type->getcard_type_quality();
    const int maxLevel = type->getcard_type_max_level();
    // With a maximum of 40, a card at 39 gets the values of level 40 in the next column, while a
    // card at 40 fails the test and gets dashes.
    if (level < maxLevel) {
        U::showNumber(next_lvl_ttf_.get(), level + 1);
        U::showStats(U::statsAt(*type, level + 1), next_hp_ttf_.get(), next_att_ttf_.get(), next_def_ttf_.get(),
                     next_speed_ttf_.get());
    } else {
        showTopLevel();
    }

    // L2: the next level's cost against what the role owns.
    CardConfig* config = CardConfig::shareConfig();
    // Cleared first, so that a level without a cost row leaves the single level-up switched off.
    is_upgrade_ = false;
    // The row is keyed by the current level, not the target: going from 7 to 8 costs what the row
    // of level 7 says.
    if (const card_levelObject* cost = config->query_card_level(quality, level)) {
        U::showNumber(cost_exp_ttf_.get(), cost->getcard_level_cost_exp());
        U::showNumber(cost_gold_ttf_.get(), cost->getcard_level_cost_gold());
        // Owning exactly the cost is enough. With a cost of 500 gold and 200 experience against
        // 500 gold and 150 experience owned, gold is drawn as met, experience as short, and
        // is_upgrade_ stays false.
        const bool goldMet = gold >= cost->getcard_level_cost_gold();
        const bool expMet = pool >= cost->getcard_level_cost_exp();
        U::tint(cost_gold_ttf_.get(), goldMet ? cost_colors::kMet : cost_colors::kShort);
        U::tint(cost_exp_ttf_.get(), expMet ? cost_colors::kMet : cost_colors::kShort);
        is_upgrade_ = goldMet && expMet;
    }

    // The level the one-key level-up reaches, as the server climbs.
    const int reach = config->query_card_level_one_key_reach(quality, level, maxLevel, pool, gold);
    U::showNumber(m_pQuicklyLevelUpCount_.get(), reach);
    // Judged by the reach alone, apart from is_upgrade_; a reach of 0 makes
    // on_quickly_levelUp_click return without sending.
    is_quickly_upgrade_ = reach > 0;
}

void CardUpgradeLayer::showTopLevel() {
    for (lumen::Label* label : {next_lvl_ttf_.get(), next_hp_ttf_.get(), next_att_ttf_.get(), next_def_ttf_.get(),
                                next_speed_ttf_.get(), cost_gold_ttf_.get(), cost_exp_ttf_.get()}) {
        U::showText(label, kNoNextLevel);
    }
}

void CardUpgradeLayer::on_upgrade_level_click(lumen::Ref*, unsigned) {
    // The flag is as old as the last drawing, so it only filters clicks that were already
    // unaffordable then.
    if (card_id_ == 0 || !is_upgrade_) return;
    card_pObject* card = CoreData::shareCoreData()->query_card_list_card_id(card_id_);
    const card_typeObject* type = card != nullptr ? card->get_config() : nullptr;
    if (type == nullptr) return;
    // The cost is read again for the card's level at the moment of the click, so the experience
    // sent belongs to that level and not to the one last drawn.
    const card_levelObject* cost =
        CardConfig::shareConfig()->query_card_level(type->getcard_type_quality(), card->get_level());
    if (cost == nullptr) return;
    ActionManage::shareManager()->action_send_logic_upgrade_card_level(card_id_, cost->getcard_level_cost_exp());
}

void CardUpgradeLayer::on_quickly_levelUp_click(lumen::Ref*, unsigned) {
    if (card_id_ == 0 || !is_quickly_upgrade_) return;
    // This path has no reply registered here; its result arrives as
    // CARDLOGIC_UPGRADE_TO_TOP_NOTIFICATION.
    CardLogic::share()->action_upgrade_to_top(card_id_);
}

void CardUpgradeLayer::on_back_click(lumen::Ref*, unsigned) { U::closeToCardList(this); }

void CardUpgradeLayer::process_card_upgrade_level(lumen::Ref*, lumen::Ref* result) {
    // showReply gets the reply and the effect, and the labels are redrawn only when it returns
    // true.
    if (U::showReply(this, result, kLevelUpEffect)) upload_value();
}

void CardUpgradeLayer::process_card_quickly_upgrade_level(lumen::Ref*) {
    // Plays the effect and redraws nothing; new numbers come through onCardListChange.
    PlayEffect::playEffect(this, kLevelUpEffect, true);
}

void CardUpgradeLayer::onCardListChange(lumen::Ref*) { upload_value(); }

void CardUpgradeLayer::onEnter() {
    LayoutPopup::onEnter();
    lumen::NotificationCenter& center = lumen::Engine::current()->notifications();
    center.addObserver(this, notification_selector(CardUpgradeLayer::onCardListChange), ROLE_CARD_LIST_CHANGE);
    center.addObserver(this, notification_selector(CardUpgradeLayer::process_card_quickly_upgrade_level),
                       CARDLOGIC_UPGRADE_TO_TOP_NOTIFICATION);
    ActionManage::shareManager()->register_target_action_upgrade_card_level(
        this, sinvocation_selector(CardUpgradeLayer::process_card_upgrade_level));
}

void CardUpgradeLayer::onExit() {
    // The engine may already be gone when the popup leaves the stage, and then there is no center
    // to unsubscribe from.
    if (lumen::Engine* engine = lumen::Engine::current()) {
        engine->notifications().removeObserver(this, ROLE_CARD_LIST_CHANGE);
        engine->notifications().removeObserver(this, CARDLOGIC_UPGRADE_TO_TOP_NOTIFICATION);
    }
    // Its one reply registration; leaving the stage never builds the request managers again.
    RequestManager::removeTargetEverywhere(this);
    LayoutPopup::onExit();
}

bool CardUpgradeLayer::assignMember(lumen::Ref* target, const std::string& name, lumen::Node* node) {
    // The strings are the names the layout gives its nodes, so renaming one there needs the same
    // change here.
    LAYOUT_MEMBERS_OF(target);
    LAYOUT_MEMBER("card_bg_sprite", lumen::Sprite, card_bg_sprite_);
    LAYOUT_MEMBER("m_pExpCount", lumen::Label, m_pExpCount_);
    LAYOUT_MEMBER("curr_lvl_ttf", lumen::Label, curr_lvl_ttf_);
    LAYOUT_MEMBER("next_lvl_ttf", lumen::Label, next_lvl_ttf_);
    LAYOUT_MEMBER("curr_hp_ttf", lumen::Label, curr_hp_ttf_);
    LAYOUT_MEMBER("next_hp_ttf", lumen::Label, next_hp_ttf_);
    LAYOUT_MEMBER("curr_att_ttf", lumen::Label, curr_att_ttf_);
    LAYOUT_MEMBER("next_att_ttf", lumen::Label, next_att_ttf_);
    LAYOUT_MEMBER("curr_def_ttf", lumen::Label, curr_def_ttf_);
    LAYOUT_MEMBER("next_def_ttf", lumen::Label, next_def_ttf_);
    LAYOUT_MEMBER("curr_speed_ttf", lumen::Label, curr_speed_ttf_);
    LAYOUT_MEMBER("next_speed_ttf", lumen::Label, next_speed_ttf_);
    LAYOUT_MEMBER("cost_gold_ttf", lumen::Label, cost_gold_ttf_);
    LAYOUT_MEMBER("cost_exp_ttf", lumen::Label, cost_exp_ttf_);
    LAYOUT_MEMBER("m_pQuicklyLevelUpCount", lumen::Label, m_pQuicklyLevelUpCount_);
    LAYOUT_MEMBER("one_key_btn", lumen::Button, one_key_btn_);
    LAYOUT_MEMBER("close_btn", lumen::Button, close_btn_);
    return true;
}

lumen::SEL_Control CardUpgradeLayer::resolveButtonHandler(lumen::Ref* target, const std::string& name) {
    LAYOUT_HANDLERS_OF(target);
    LAYOUT_HANDLER("on_upgrade_level_click", CardUpgradeLayer::on_upgrade_level_click);
    LAYOUT_HANDLER("on_quickly_levelUp_click", CardUpgradeLayer::on_quickly_levelUp_click);
    LAYOUT_HANDLER("on_back_click", CardUpgradeLayer::on_back_click);
    return nullptr;
}
