/*
 * Shows the friend's details at once and the team cards later, when the reply comes. On entry the
 * popup starts observing, then upload_value sends the request with the friend's id and fills three
 * labels from the record. The notification brings the card array, which becomes the list and is
 * reloaded. The opener has to set the friend before the popup enters, because entry is where the
 * request is sent.
 */
#include "GameScene/CenterLayer/FriendsInfoLayer.h"

#include "GameScene/CenterLayer/FriendsInfoCell.h"
#include "Logic/FriendsLogic.h"
#include "NotificationNames.h"
#include "ObservedNotifications.h"
#include "PoCpp/card_pObject.h"
#include "Util/NodexUtil.h"

namespace {

const ObservedNotification kObserved[] = {
    {QUERY_OTHER_TEAM_CARD_LIST_NOTIFICATION, notification_selector(FriendsInfoLayer::upload_table_list_value)},
};

}  // namespace

FriendsInfoLayer::~FriendsInfoLayer() = default;

bool FriendsInfoLayer::init() {
    if (!LayoutListScreen::init()) return false;
    // The list starts as an empty array, so there is something to count before the cards arrive.
    setListArray(lumen::Array::create());
    return true;
}

void FriendsInfoLayer::upload_value() {
    relation_friend_pObject* friend_ = get_relation_friend_object();
    if (friend_ == nullptr) return;
    FriendsLogic::share()->query_other_role_card_list(friend_->get_friend_id());
    if (name_ttf_) name_ttf_->setString(friend_->get_friend_name());
    if (level_ttf_) level_ttf_->setString(NodexUtil::intValueToString(friend_->get_friend_level()));
    if (fight_ttf_) fight_ttf_->setString(NodexUtil::intValueToString(friend_->get_friend_f_capacity()));
}

void FriendsInfoLayer::upload_table_list_value(lumen::Ref* object) {
    // A payload that is null or not an array ends as an empty list, which also clears cards shown
    // before.
    auto* cards = dynamic_cast<lumen::Array*>(object);
    set_table_list(cards != nullptr ? cards : lumen::Array::create());
    reloadList();
}

void FriendsInfoLayer::on_close_click(lumen::Ref*, unsigned) { detach(true); }

lumen::Node* FriendsInfoLayer::createListRow() {
    FriendsInfoCell* row =
        FriendsInfoCell::createCCBNodeAndAnmitionmanage(FriendsInfoCell::kFile, FriendsInfoCell::kFile);
    if (row != nullptr) row->setScale(kRowScale);
    return row;
}

void FriendsInfoLayer::fillListRow(lumen::Node* node, lumen::Ref* element, size_t) {
    auto* row = dynamic_cast<FriendsInfoCell*>(node);
    if (row == nullptr) return;
    // The card goes in first, since upload_value draws from it.
    row->set_card_type_object(lumen::as<card_pObject>(element));
    row->upload_value();
}

bool FriendsInfoLayer::assignMember(lumen::Ref* target, const std::string& name, lumen::Node* node) {
    LAYOUT_MEMBERS_OF(target);
    LAYOUT_MEMBER("name_ttf", lumen::Label, name_ttf_);
    LAYOUT_MEMBER("level_ttf", lumen::Label, level_ttf_);
    LAYOUT_MEMBER("fight_ttf", lumen::Label, fight_ttf_);
    LAYOUT_MEMBER("table_node", lumen::Node, table_node_);
    return true;
}

lumen::SEL_Control FriendsInfoLayer::resolveButtonHandler(lumen::Ref* target, const std::string& name) {
    LAYOUT_HANDLERS_OF(target);
    LAYOUT_HANDLER("on_close_click", FriendsInfoLayer::on_close_click);
    return nullptr;
}

void FriendsInfoLayer::onEnter() {
    LayoutListScreen::onEnter();
    // Observing starts before the request, so a reply posted while the request call is still
    // running is not missed.
    observeAll(this, kObserved);
    upload_value();
}

void FriendsInfoLayer::onExit() {
    // Undoes onEnter in reverse order, so the observers are gone before the base leaves the stage.
    stopObservingAll(this, kObserved);
    LayoutListScreen::onExit();
}
