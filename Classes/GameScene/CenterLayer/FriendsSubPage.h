#pragma once
// The recommendations, the requests and the gifts: friends pages that
// swallow the touches below them, with their table hidden in the place of
// "table_node" until a timeline has played, their tabs and the way back to
// the friend list. Each page fills its list from FriendsLogic (T::listOf)
// whenever its notification (T::kObserved) comes; T::enterPage() says what
// it does on entering the stage.
#include <string>

#include "BanPenetrateTouchLayer.h"
#include "GameScene/CenterLayer/FriendsListPage.h"
#include "GameScene/CenterLayer/FriendsTabs.h"
#include "Logic/FriendsLogic.h"
#include "engine/core/Engine.h"
#include "engine/core/NotificationCenter.h"
#include "engine/scene/Label.h"

template <class T, class Row, class Record>
class FriendsSubPage : public FriendsListPage<T, Row, Record, BanPenetrateTouchLayer> {
    using Page = FriendsListPage<T, Row, Record, BanPenetrateTouchLayer>;

public:
    // The list from FriendsLogic, and the table reloaded.
    void upload_value() {
        this->setListArray(T::listOf(FriendsLogic::share()));
        this->reloadList();
    }
    void on_list_changed(lumen::Ref*) { upload_value(); }

    void on_back_click(lumen::Ref*, unsigned) { FriendsTabs::openFriends(); }
    void on_recommend_firends_click(lumen::Ref*, unsigned) { FriendsTabs::openRecommend(); }
    void on_register_friends_click(lumen::Ref*, unsigned) { FriendsTabs::openRequests(); }
    void on_get_activity_click(lumen::Ref*, unsigned) { FriendsTabs::openActivity(); }

    lumen::Node* hiddenTableNode() const override { return this->tableNode(); }

    bool assignMember(lumen::Ref* target, const std::string& name, lumen::Node* node) override {
        LAYOUT_MEMBERS_OF(target);
        LAYOUT_MEMBER("friend_count_ttf", lumen::Label, friend_count_ttf_);
        return Page::assignMember(target, name, node);
    }
    lumen::SEL_Control resolveButtonHandler(lumen::Ref* target, const std::string& name) override {
        LAYOUT_HANDLERS_OF(target);
        LAYOUT_HANDLER("on_back_click", FriendsSubPage::on_back_click);
        LAYOUT_HANDLER("on_recommend_firends_click", FriendsSubPage::on_recommend_firends_click);
        LAYOUT_HANDLER("on_register_friends_click", FriendsSubPage::on_register_friends_click);
        LAYOUT_HANDLER("on_get_activity_click", FriendsSubPage::on_get_activity_click);
        return nullptr;
    }

    void onEnter() override {
        Page::onEnter();
        static_cast<T*>(this)->enterPage();
    }
    void onExit() override {
        if (lumen::Engine* engine = lumen::Engine::current())
            engine->notifications().removeObserver(this, T::kObserved);
        Page::onExit();
    }

protected:
    ~FriendsSubPage() override = default;

    void observe() {
        lumen::Engine::current()->notifications().addObserver(
            this, notification_selector(FriendsSubPage::on_list_changed), T::kObserved);
    }

private:
    // Bound for the layout; nothing sets it.
    lumen::RefPtr<lumen::Label> friend_count_ttf_;
};
