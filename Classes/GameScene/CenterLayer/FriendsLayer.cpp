/*
 * Keeps the friend page in step with FriendsLogic in three stages. Loading the layout builds the
 * table at its place, entering the stage writes the points and a zero count and starts observing,
 * and the end of a timeline sends both queries. The notifications serve only as signals: their
 * handlers ignore the object and read the list and the request count back from FriendsLogic. The
 * tab and back buttons hand over to FriendsTabs.
 */
#include "GameScene/CenterLayer/FriendsLayer.h"

#include "GameData/CoreData.h"
#include "GameScene/CenterLayer/FriendsTabs.h"
#include "Logic/FriendsLogic.h"
#include "NotificationNames.h"
#include "ObservedNotifications.h"
#include "PoCpp/role_detail_pObject.h"
#include "PoCpp/role_pObject.h"
#include "Util/NodexUtil.h"

namespace {

// onEnter and onExit both walk this table, so an entry added here is also removed on exit.
const ObservedNotification kObserved[] = {
    {QUERY_RELATION_REQUEST_NOTIFICATION, notification_selector(FriendsLayer::upload_friend_request_count)},
    {QUERY_RELATION_FRIENDS_LIST_NOTIFICATION, notification_selector(FriendsLayer::upload_friend_list)},
};

int friendLimit() {
    role_detail_pObject* detail = CoreData::shareCoreData()->get_my_role_detail();
    // Without a role detail the limit reads 0, so 12 friends show as "12/0"; with a limit of 50
    // they show as "12/50".
    return detail != nullptr ? detail->get_max_friend() : 0;
}

}  // namespace

FriendsLayer::~FriendsLayer() = default;

void FriendsLayer::initUI() {
    role_pObject* role = CoreData::shareCoreData()->get_my_role_info();
    if (m_pFriendly_ && role != nullptr)
        m_pFriendly_->setString(NodexUtil::intValueToString(role->get_relation_point()));
    showFriendCount(0);
}

// Counts the array the page holds, not the one in FriendsLogic, so set_table_list has to run
// first.
void FriendsLayer::updataFriendCount() { showFriendCount(static_cast<int>(listArray()->count())); }

void FriendsLayer::showFriendCount(int friends) {
    if (!m_pFriendCount_) return;
    m_pFriendCount_->setString(NodexUtil::intValueToString(friends) + "/" + NodexUtil::intValueToString(friendLimit()));
}

void FriendsLayer::upload_friend_request_count(lumen::Ref*) {
    if (!friend_request_count_ttf_) return;
    const int count = FriendsLogic::share()->get_relation_request_count();
    // The badge is the label's parent: both show only while requests wait.
    friend_request_count_ttf_->setVisible(count != 0);
    if (lumen::Node* badge = friend_request_count_ttf_->parent()) badge->setVisible(count != 0);
    friend_request_count_ttf_->setString(NodexUtil::intValueToString(count));
}

void FriendsLayer::upload_friend_list(lumen::Ref*) {
    lumen::Array* friends = FriendsLogic::share()->get_relation_friends_list();
    // A null list is replaced by an empty one, because updataFriendCount calls count() on the
    // array without a check.
    set_table_list(friends != nullptr ? friends : lumen::Array::create());
    reloadList();
    updataFriendCount();
}

// Empty, so a press leaves the list as it is.
void FriendsLayer::on_firends_click(lumen::Ref*, unsigned) {}

void FriendsLayer::on_recommend_firends_click(lumen::Ref*, unsigned) { FriendsTabs::openRecommend(); }

void FriendsLayer::on_register_friends_click(lumen::Ref*, unsigned) { FriendsTabs::openRequests(); }

void FriendsLayer::on_get_activity_click(lumen::Ref*, unsigned) { FriendsTabs::openActivity(); }

void FriendsLayer::on_get_mail_click(lumen::Ref*, unsigned) { FriendsTabs::openMail(); }

void FriendsLayer::on_back_click(lumen::Ref*, unsigned) { FriendsTabs::goHome(); }

bool FriendsLayer::assignMember(lumen::Ref* target, const std::string& name, lumen::Node* node) {
    LAYOUT_MEMBERS_OF(target);
    LAYOUT_MEMBER("friend_request_count_ttf", lumen::Label, friend_request_count_ttf_);
    LAYOUT_MEMBER("m_pFriendCount", lumen::Label, m_pFriendCount_);
    LAYOUT_MEMBER("m_pFriendly", lumen::Label, m_pFriendly_);
    // The base binds table_node, which onNodeLoaded needs to place the table.
    return FriendsListPage::assignMember(target, name, node);
}

lumen::SEL_Control FriendsLayer::resolveButtonHandler(lumen::Ref* target, const std::string& name) {
    LAYOUT_HANDLERS_OF(target);
    LAYOUT_HANDLER("on_firends_click", FriendsLayer::on_firends_click);
    LAYOUT_HANDLER("on_recommend_firends_click", FriendsLayer::on_recommend_firends_click);
    LAYOUT_HANDLER("on_register_friends_click", FriendsLayer::on_register_friends_click);
    LAYOUT_HANDLER("on_get_activity_click", FriendsLayer::on_get_activity_click);
    LAYOUT_HANDLER("on_get_mail_click", FriendsLayer::on_get_mail_click);
    LAYOUT_HANDLER("on_back_click", FriendsLayer::on_back_click);
    return nullptr;
}

void FriendsLayer::onNodeLoaded(lumen::Node* node, lumen::NodeLoader* loader) {
    FriendsListPage::onNodeLoaded(node, loader);
    lumen::Node* place = tableNode();
    if (place == nullptr) return;
    // The list at the place's size, at its position in world space.
    buildTableAt(place);
    // The place's position is relative to its parent, so it is the parent that converts it. With
    // an unscaled, unrotated parent whose origin lies at (10, 20) and the place at (5, 5), the
    // table goes to (15, 25).
    if (tableView() != nullptr && place->parent() != nullptr)
        tableView()->setPosition(place->parent()->toWorld(place->position()));
}

void FriendsLayer::onTimelineDone(const std::string& name) {
    FriendsListPage::onTimelineDone(name);
    FriendsLogic* logic = FriendsLogic::share();
    logic->query_friends();
    logic->query_relation_request_count();
}

void FriendsLayer::onEnter() {
    FriendsListPage::onEnter();
    initUI();
    // Paired with onExit, so the handlers run only while the page is on the stage.
    observeAll(this, kObserved);
}

void FriendsLayer::onExit() {
    stopObservingAll(this, kObserved);
    FriendsListPage::onExit();
}
