/*
 * Previews and requests the passing of experience from one card, the giver ("by_inherit"), to
 * another, the receiver ("inherit"), for gold. Each side has a picker that reports its choice as a
 * boxed id through a notification; the callback stores the id and calls upload_value. That works
 * out the giver's experience and the cost first, then the level and stats the receiver would
 * reach. on_inherit_click sends both ids, and the reply returns through process_inherit_card.
 * Registrations last from onEnter to onExit, and an id of 0 means that nothing is chosen on that
 * side.
 */
#include "GameScene/CenterLayer/CardInheritLayer.h"

#include <algorithm>

#include "GameData/CardConfig.h"
#include "GameData/CoreData.h"
#include "GameLayer.h"
#include "GameScene/CenterLayer/CardByInheritSelectLayer.h"
#include "GameScene/CenterLayer/CardInheritSelectLayer.h"
#include "GameScene/CenterLayer/CardPopupUtil.h"
#include "GameScene/CenterLayer/CostColors.h"
#include "GameScene/CenterLayer/TeamCard.h"
#include "GameScene/HomePageLayer.h"
#include "NotificationNames.h"
#include "PoCpp/card_pObject.h"
#include "Protocol/ActionManage.h"
#include "Protocol/RequestManager.h"
#include "engine/base/Integer.h"
#include "engine/core/Engine.h"

namespace {

using U = CardPopupUtil;

// The full-screen effect of a done inheritance; a touch does not close it.
constexpr int kInheritEffect = 3;
constexpr const char* kHomeFile = "HomePageLayer";

// The whole experience that the level table gives for this level, looked up by quality and level
// together, since each quality has its own rows. A missing row counts as 0 and so adds nothing to
// the pool or the cost.
int expAll(const card_typeObject& type, int level) {
    card_levelObject* row = CardConfig::shareConfig()->query_card_level(type.getcard_type_quality(), level);
    return row != nullptr ? row->getcard_level_cost_exp_all() : 0;
}

// Opens a picker over the game and narrows it against the card chosen on the other side.
template <class Picker>
void openPicker(int otherCardId) {
    // otherCardId may be 0 when the other side is still empty. The scene is needed as the parent,
    // so without one no picker is created.
    GameLayer* game = GameLayer::shareScene();
    LM_GUARD(game != nullptr);
    Picker* picker = Picker::createPicker();
    LM_GUARD(picker != nullptr);
    game->addChild(picker, CardInheritLayer::kPickerZ);
    picker->set_table_list_for_card_id(otherCardId);
}

// Anything but a boxed integer yields 0, which the page treats as no choice.
int boxedId(lumen::Ref* object) {
    auto* id = lumen::as<lumen::Integer>(object);
    LM_GUARD(id != nullptr, 0);
    return id->value();
}

}  // namespace

CardInheritLayer::~CardInheritLayer() = default;

// The multiplier on half of the given experience when the cost is worked out. Quality 1 and
// whatever lies outside 2 to 9 falls through to 1, so the cost is never multiplied by 0.
int CardInheritLayer::get_card_inherit_quality_factor(int quality) {
    if (quality == 2) return 2;
    if (quality >= 3 && quality <= 5) return 3;
    if (quality >= 6 && quality <= 9) return 4;
    return 1;
}

// Needs the two sprites already bound, as the portraits are hung on them. onEnter draws into these
// portraits, so they must exist before it runs.
void CardInheritLayer::onNodeLoaded(lumen::Node*, lumen::NodeLoader*) {
    by_inherit_portrait_ = U::addPortrait(by_inherit_sprite_.get());
    inherit_portrait_ = U::addPortrait(inherit_sprite_.get());
}

// Draws the giving side, stores the price in cost_ and returns the experience to be given. Kept
// apart from upload_value's other half so that the giver and the price show even while no receiver
// is chosen.
int CardInheritLayer::showGiver() {
    card_pObject* giver = CoreData::shareCoreData()->query_card_list_card_id(by_inherit_card_id_);
    const card_typeObject* type = giver != nullptr ? giver->get_config() : nullptr;
    // Cleared first, so a giver that is gone or has no type row leaves a price of 0 and not that
    // of the card before it.
    cost_ = 0;
    int given = 0;
    if (type != nullptr) {
        U::showPortrait(by_inherit_portrait_, giver->get_card_type());
        given = expAll(*type, giver->get_level());
        // The halving comes first and drops the remainder. A giver of quality 4 with 1001
        // experience costs 3 * 500 = 1500, not 1501, while the full 1001 is still returned for the
        // pool.
        cost_ = get_card_inherit_quality_factor(type->getcard_type_quality()) * (given / 2);
    } else if (by_inherit_portrait_ != nullptr) {
        by_inherit_portrait_->setVisible(false);
    }
    U::showNumber(cost_gold_ttf_.get(), cost_);
    return given;
}

void CardInheritLayer::upload_value() {
    // Must come first: it sets cost_, which the gold check at the end reads, and gives the
    // experience for the pool.
    const int given = showGiver();
    CoreData* data = CoreData::shareCoreData();
    card_pObject* receiver = data->query_card_list_card_id(inherit_card_id_);
    const card_typeObject* type = receiver != nullptr ? receiver->get_config() : nullptr;
    // Without a receiver there is nothing to preview; the giver's side is already drawn by now.
    if (type == nullptr) return;

    const int level = receiver->get_level();
    U::showPortrait(inherit_portrait_, receiver->get_card_type());
    U::showNumber(curr_lvl_ttf_.get(), level);
    U::showStats(U::statsAt(*type, level), curr_hp_ttf_.get(), curr_att_ttf_.get(), curr_def_ttf_.get(),
                 curr_speed_ttf_.get());

    // The receiving card's experience beyond its level is not pooled.
    const int pooled = expAll(*type, level) + given;
    // The pool is looked up among the rows of the receiver's quality. With 500 for its present
    // level and 1001 given, the row for 1501 decides the new level. If no row is found, the
    // preview labels keep their text.
    if (card_levelObject* reached =
            CardConfig::shareConfig()->query_card_level_for_exp(type->getcard_type_quality(), pooled)) {
        // The table may run past what this type can reach: a pool good for level 40 shows 30 when
        // the type's maximum is 30.
        const int next = std::min(reached->getcard_level_level(), type->getcard_type_max_level());
        U::showNumber(next_lvl_ttf_.get(), next);
        U::showStats(U::statsAt(*type, next), next_hp_ttf_.get(), next_att_ttf_.get(), next_def_ttf_.get(),
                     next_speed_ttf_.get());
    }

    const role_pObject* role = data->get_my_role_info();
    // Gold equal to the cost is enough. Before the player's role is known the cost counts as met;
    // either way only the colour changes and the button keeps working.
    const bool short_of_gold = role != nullptr && role->get_gold() < cost_;
    U::tint(cost_gold_ttf_.get(), short_of_gold ? cost_colors::kShort : cost_colors::kMet);
}

// The ids cross over: the receiver's picker is given the giver's id, and the giver's picker the
// receiver's, so that a card cannot be offered for both sides.
void CardInheritLayer::on_select_inherit_click(lumen::Ref*, unsigned) {
    openPicker<CardInheritSelectLayer>(by_inherit_card_id_);
}

void CardInheritLayer::on_select_by_inherit_click(lumen::Ref*, unsigned) {
    openPicker<CardByInheritSelectLayer>(inherit_card_id_);
}

// The server checks the gold and the cards; the page only needs both ids.
void CardInheritLayer::on_inherit_click(lumen::Ref*, unsigned) {
    if (inherit_card_id_ == 0 || by_inherit_card_id_ == 0) return;
    ActionManage::shareManager()->action_send_logic_card_inherit(inherit_card_id_, by_inherit_card_id_);
}

void CardInheritLayer::on_back_click(lumen::Ref*, unsigned) {
    GameLayer* game = GameLayer::shareScene();
    LM_GUARD(game != nullptr);
    game->replayerLayer(HomePageLayer::createCCBNodeAndAnmitionmanage(kHomeFile, kHomeFile), GameLayer::kHomeZ);
}

// The alert of a refusal, or the effect of a done inheritance and a
// redraw; the change set was applied before this runs.
void CardInheritLayer::process_inherit_card(lumen::Ref*, lumen::Ref* result) {
    if (U::showReply(this, result, kInheritEffect, false)) upload_value();
}

// The two sides may be chosen in either order, because upload_value works both out again from the
// stored ids.
void CardInheritLayer::on_select_inherit_callback(lumen::Ref* object) {
    set_inherit_card_id(boxedId(object));
    upload_value();
}

void CardInheritLayer::on_select_by_inherit_callback(lumen::Ref* object) {
    set_by_inherit_card_id(boxedId(object));
    upload_value();
}

// Levels may have changed or a chosen card may be gone, so the preview and the price are worked
// out again from the ids.
void CardInheritLayer::on_card_list_change_callback(lumen::Ref*) { upload_value(); }

void CardInheritLayer::onEnter() {
    LayoutNode::onEnter();
    // Registered for each stay on the stage and taken back in onExit, so a reply that comes after
    // the page has left does not reach it.
    ActionManage::shareManager()->register_target_action_card_inherit(
        this, sinvocation_selector(CardInheritLayer::process_inherit_card));
    lumen::NotificationCenter& center = lumen::Engine::current()->notifications();
    center.addObserver(this, notification_selector(CardInheritLayer::on_select_by_inherit_callback),
                       BYINHERIT_SELECT_CARD_ID);
    center.addObserver(this, notification_selector(CardInheritLayer::on_select_inherit_callback),
                       INHERIT_SELECT_CARD_ID);
    center.addObserver(this, notification_selector(CardInheritLayer::on_card_list_change_callback),
                       ROLE_CARD_LIST_CHANGE);
    upload_value();
}

void CardInheritLayer::onExit() {
    // The engine may already be gone when the page is torn down, and then there is no center left
    // to unregister from. The names must stay the same three as in onEnter.
    if (lumen::Engine* engine = lumen::Engine::current()) {
        for (const char* name : {BYINHERIT_SELECT_CARD_ID, INHERIT_SELECT_CARD_ID, ROLE_CARD_LIST_CHANGE}) {
            engine->notifications().removeObserver(this, name);
        }
    }
    // Its one reply registration; leaving the stage never builds the request managers again.
    RequestManager::removeTargetEverywhere(this);
    LayoutNode::onExit();
}

bool CardInheritLayer::assignMember(lumen::Ref* target, const std::string& name, lumen::Node* node) {
    LAYOUT_MEMBERS_OF(target);
    LAYOUT_MEMBER("by_inherit_sprite", lumen::Sprite, by_inherit_sprite_);
    LAYOUT_MEMBER("inherit_sprite", lumen::Sprite, inherit_sprite_);
    // The "curr" labels show the receiver as it is now, the "next" labels what it would become;
    // both stay untouched while no receiver is chosen.
    LAYOUT_MEMBER("curr_lvl_ttf", lumen::Label, curr_lvl_ttf_);
    LAYOUT_MEMBER("curr_hp_ttf", lumen::Label, curr_hp_ttf_);
    LAYOUT_MEMBER("curr_att_ttf", lumen::Label, curr_att_ttf_);
    LAYOUT_MEMBER("curr_def_ttf", lumen::Label, curr_def_ttf_);
    LAYOUT_MEMBER("curr_speed_ttf", lumen::Label, curr_speed_ttf_);
    LAYOUT_MEMBER("next_lvl_ttf", lumen::Label, next_lvl_ttf_);
    LAYOUT_MEMBER("next_hp_ttf", lumen::Label, next_hp_ttf_);
    LAYOUT_MEMBER("next_att_ttf", lumen::Label, next_att_ttf_);
    LAYOUT_MEMBER("next_def_ttf", lumen::Label, next_def_ttf_);
    LAYOUT_MEMBER("next_speed_ttf", lumen::Label, next_speed_ttf_);
    LAYOUT_MEMBER("cost_gold_ttf", lumen::Label, cost_gold_ttf_);
    return true;
}

// Ties the layout's button names to the methods; a name not listed gets no handler.
lumen::SEL_Control CardInheritLayer::resolveButtonHandler(lumen::Ref* target, const std::string& name) {
    LAYOUT_HANDLERS_OF(target);
    LAYOUT_HANDLER("on_select_by_inherit_click", CardInheritLayer::on_select_by_inherit_click);
    LAYOUT_HANDLER("on_select_inherit_click", CardInheritLayer::on_select_inherit_click);
    LAYOUT_HANDLER("on_inherit_click", CardInheritLayer::on_inherit_click);
    LAYOUT_HANDLER("on_back_click", CardInheritLayer::on_back_click);
    return nullptr;
}
