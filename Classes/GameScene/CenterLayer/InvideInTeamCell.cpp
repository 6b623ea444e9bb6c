/*
 * Fills one friend row and reports its choice. Loading the layout puts a TeamCard into card_node;
 * after that the list sets a friend with set_role_object and calls upload_value, which copies the
 * friend's values and captain card into the labels and the portrait. It also stores the friend's
 * account id, the value the button later posts. The row knows nothing of its popup:
 * InvideInTeamLayer hears the choice through the notification.
 */
#include "GameScene/CenterLayer/InvideInTeamCell.h"

#include "GameData/StringConfig.h"
#include "GameScene/CenterLayer/CardPopupUtil.h"
#include "GameScene/CenterLayer/TeamCard.h"
#include "NotificationNames.h"
#include "PoCpp/other_role_card_pObject.h"
#include "engine/base/Integer.h"
#include "engine/core/Engine.h"

InvideInTeamCell::~InvideInTeamCell() = default;

// The portrait is made once per row and redrawn for each friend. portrait_ is a plain pointer that
// relies on card_node_ keeping its child, and it stays null when either node is missing, so
// upload_value tests it before use.
void InvideInTeamCell::onNodeLoaded(lumen::Node*, lumen::NodeLoader*) {
    if (!card_node_) return;
    portrait_ = TeamCard::createCCBNodeAndAnmitionmanage("TeamCard", "TeamCard");
    if (portrait_ == nullptr) return;
    portrait_->setScale(kPortraitScale);
    card_node_->addChild(portrait_);
}

void InvideInTeamCell::upload_value() {
    if (!role_) return;
    CardPopupUtil::showText(name_ttf_.get(), role_->get_name().c_str());
    // Despite the name this takes the account id, not a card type. It is set before the card list
    // is looked at, so a friend without cards can still be picked.
    set_captian_card_type(role_->get_id());
    CardPopupUtil::showNumber(friends_value_ttf_.get(), role_->get_friends_value());
    lumen::Array* cards = role_->get_other_role_card_list();
    if (cards == nullptr) return;
    // Every captain card is drawn in turn, so the last one stays.
    for (lumen::Ref* element : *cards) {
        auto* card = lumen::as<other_role_card_pObject>(element);
        if (card == nullptr || card->get_is_captain() == 0) continue;
        if (portrait_ != nullptr) {
            portrait_->set_card_id(card->get_card_type_id());
            portrait_->upload_value();
        }
        // Without a config row the name is shown empty, which clears the name of the friend this
        // row showed before; level and fight value come from the card itself and are still
        // written.
        const card_typeObject* type = card->get_card_config();
        const std::string name =
            type != nullptr ? StringConfig::shareConfig()->getString(type->getcard_type_card_name()) : std::string();
        CardPopupUtil::showText(card_name_ttf_.get(), name.c_str());
        CardPopupUtil::showNumber(card_lvl_ttf_.get(), card->get_card_level());
        CardPopupUtil::showNumber(fight_value_ttf_.get(), card->get_fight_value());
    }
}

// Until upload_value has run with a friend the id is 0, which InvideInTeamLayer would launch as a
// fight without one.
void InvideInTeamCell::on_invide_in_team_click(lumen::Ref*, unsigned) {
    lumen::Engine::current()->notifications().post(INVIDEINTEAMCELL_SELECT_CARD_ID_NOTIFICATION,
                                                   lumen::Integer::create(get_captian_card_type()));
}

bool InvideInTeamCell::assignMember(lumen::Ref* target, const std::string& name, lumen::Node* node) {
    LAYOUT_MEMBERS_OF(target);
    LAYOUT_MEMBER("card_node", lumen::Node, card_node_);
    LAYOUT_MEMBER("name_ttf", lumen::Label, name_ttf_);
    LAYOUT_MEMBER("card_name_ttf", lumen::Label, card_name_ttf_);
    LAYOUT_MEMBER("friends_value_ttf", lumen::Label, friends_value_ttf_);
    LAYOUT_MEMBER("fight_value_ttf", lumen::Label, fight_value_ttf_);
    LAYOUT_MEMBER("card_lvl_ttf", lumen::Label, card_lvl_ttf_);
    return true;
}

lumen::SEL_Control InvideInTeamCell::resolveButtonHandler(lumen::Ref* target, const std::string& name) {
    LAYOUT_HANDLERS_OF(target);
    LAYOUT_HANDLER("on_invide_in_team_click", InvideInTeamCell::on_invide_in_team_click);
    return nullptr;
}
