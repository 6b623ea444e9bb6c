#pragma once
// The friends pages on the in-game root, over loopback to the test-mode
// server with the friend lists scripted: a player of 45 friendship points
// and a friend limit of 30, past the newbie guide, FriendsLogic made before
// any probe listens (so its handlers have run when a probe hears a reply).
#include <string>
#include <vector>

#include <json/value.h>

#include "GameData/CoreData.h"
#include "GameLayer.h"
#include "GameScene/CenterLayer/FriendsLayer.h"
#include "Logic/FriendsLogic.h"
#include "PoCpp/role_detail_pObject.h"
#include "PoCpp/role_pObject.h"
#include "Protocol/QueryActionManage.h"
#include "Protocol/SocketManager.h"
#include "engine/scene/Label.h"
#include "support/ScriptedServerTest.h"

class FriendsScreenTest : public ScriptedServerTest {
protected:
    static constexpr int kFriendPoints = 45;
    static constexpr int kFriendLimit = 30;
    // The request kinds of the friends pages.
    static constexpr int kFriendList = 22;
    static constexpr int kRequestList = 40;
    static constexpr int kRequestCount = 41;
    static constexpr int kRecommend = 38;
    static constexpr int kSearch = 39;
    static constexpr int kAddRelation = 24;
    static constexpr int kRemoveRelation = 25;
    static constexpr int kAnswerRequest = 26;
    static constexpr int kGiveGift = 27;
    static constexpr int kCollectGift = 28;
    static constexpr int kOneDay = 24 * 3600;

    void SetUp() override {
        ScriptedServerTest::SetUp();
        if (HasFatalFailure()) return;
        FriendsLogic::share();
        showGamePastTheGuide();
        CoreData* data = CoreData::shareCoreData();
        data->set_my_role_info(role_pObject::createFromJson(R"({"0": 1, "19": 45})"));
        data->set_my_role_detail(role_detail_pObject::createFromJson(R"({"0": 1, "7": 30})"));
    }

    // A friend record as the friend list sends it.
    struct Friend {
        int id;
        int giveTo = 0;    // when the player last gave this friend a gift
        int giveFrom = 0;  // when this friend last gave the player one
        int collected = 0;
    };
    static Json::Value friendRecord(const Friend& f) {
        Json::Value record;
        record["2"] = f.id;
        record["3"] = f.giveFrom;
        record["4"] = f.giveTo;
        record["5"] = f.collected;
        record["6"] = "F" + std::to_string(f.id);
        record["7"] = f.id % 100;
        record["8"] = f.id * 10;
        return record;
    }
    // The friend list (and the request count) the server answers with.
    void scriptFriends(const std::vector<Friend>& friends, int pendingRequests = 0) {
        Json::Value list;
        list["ret"] = 0;
        list["list"] = Json::arrayValue;
        for (const Friend& f : friends) list["list"].append(Json::Value())["game_relation_friend"] = friendRecord(f);
        script(gameserver::kQuery, kFriendList, list);
        Json::Value count;
        count["ret"] = 0;
        count["count"] = pendingRequests;
        script(gameserver::kQuery, kRequestCount, count);
    }
    // Swaps the page in with `open` (a tab) and lets it settle: the swap
    // done, its timelines ended, every reply it asked for handled, and for
    // the friend list the request count's too, which shows no waiting
    // overlay.
    template <class Page>
    Page* openPage(void (*open)()) {
        lumen::RefPtr<ReplyProbe> ear = probe();
        ear->listen(QueryActionManage::shareManager(), KIND_KEY(QUERY_RELATION_QUERY_FRIEND_REQUEST_COUNT));
        open();
        advance(GameLayer::kSwapSeconds);
        auto* page = dynamic_cast<Page*>(currentPage());
        EXPECT_NE(page, nullptr);
        finishTimelines(page);
        stepFrames(1);
        EXPECT_TRUE(settle());
        if (dynamic_cast<FriendsLayer*>(page) != nullptr) {
            EXPECT_TRUE(ear->waitFor(1).has_value());
        }
        return page;
    }

    // A press on the page's tab swaps in a page of that class at that z.
    void expectTabOpens(lumen::Node* page, const char* handler, const std::string& opened, int z) {
        SCOPED_TRACE(handler);
        ASSERT_TRUE(press(page, handler));
        advance(GameLayer::kSwapSeconds);
        EXPECT_EQ(currentPage()->kindName(), opened);
        EXPECT_EQ(currentPage()->z(), z);
        EXPECT_TRUE(settle());
    }
    // Runs frames until the requests sent are answered.
    void waitForReplies() { EXPECT_TRUE(settle()); }

    static std::string textOf(lumen::Node* root, const std::string& member) {
        auto* label = dynamic_cast<lumen::Label*>(findMember(root, member));
        return label != nullptr ? label->getString() : "<no label " + member + ">";
    }
    // The row node of each cell of the page's table, cell 0 first.
    template <class Row, class Page>
    static std::vector<Row*> rows(Page* page) {
        std::vector<Row*> found;
        lumen::TableView* table = page->tableView();
        for (size_t i = 0; i < page->numberOfCells(table); ++i) found.push_back(dynamic_cast<Row*>(cellRow(table, i)));
        return found;
    }
    // The friend-list, recommendation, request-list and request-count
    // queries the server received, in order.
    std::vector<int> friendKindsSent() const {
        std::vector<int> kinds;
        for (const Received& r : server_.requests()) {
            const int kind = r.json["action_type"].asInt();
            if (r.frameType == gameserver::kQuery &&
                (kind == kFriendList || kind == kRecommend || kind == kRequestList || kind == kRequestCount))
                kinds.push_back(kind);
        }
        return kinds;
    }
    // The params of the last request of the kind (null when none came).
    Json::Value lastParams(uint32_t frameType, int kind) const {
        const std::vector<Json::Value> sent = paramsOf(frameType, kind);
        return sent.empty() ? Json::Value() : sent.back();
    }
};
