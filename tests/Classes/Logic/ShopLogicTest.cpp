// The shop logic over loopback: purchases, the draws and their rows, the
// failed draw's alert and notice, and the old draw request answered as a
// new draw.
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "GameData/card_take_objectObject.h"
#include "Logic/ShopLogic.h"
#include "LogicLoopbackTest.h"
#include "NotificationNames.h"
#include "Protocol/KindMacros.h"
#include "Util/NodexJson.h"
#include "support/NotificationRecorder.h"

namespace {

constexpr const char* kOk = R"({"ret": 0})";
constexpr const char* kFailed = R"({"ret": 100002})";
constexpr int kNewDraw = 44;

Json::Value parsed(const char* text) {
    Json::Value value;
    NodexJson::parse(text, value);
    return value;
}

}  // namespace

class ShopLogicTest : public LogicLoopbackTest {
protected:
    void SetUp() override {
        LogicLoopbackTest::SetUp();
        logic_ = ShopLogic::share();
        posts_ = NotificationRecorder::create({SHOPLOGIC_ADD_ACTIVITY_NOTIFICATION, SHOPLOGIC_ADD_STAMINA_NOTIFICATION,
                                               SHOPLOGIC_TAKE_CARD_NEW_NOTIFICATION, SHOPLOGIC_TAKE_CARD_ERROR});
    }
    Exchange draw(std::function<void()> send, const char* data) {
        return {std::move(send), true, kNewDraw, KIND_KEY(ACTION_TAKE_CARD_NEW), data};
    }

    ShopLogic* logic_ = nullptr;
    lumen::RefPtr<NotificationRecorder> posts_;
};

TEST_F(ShopLogicTest, EachReplyPostsItsNotificationOrShowsItsError) {
    struct Case {
        const char* name;
        Exchange exchange;
        const char* params;  // as the server received them
        std::vector<std::string> posts;
        std::optional<std::vector<int>> rows;  // the draw rows posted, by id
        bool alert;
    } cases[] = {
        {"activity bought",
         {[this] { logic_->action_add_activity(); }, true, 43, KIND_KEY(ACTION_ADD_ACTIVITY), kOk},
         "{}",
         {SHOPLOGIC_ADD_ACTIVITY_NOTIFICATION},
         std::nullopt,
         false},
        {"activity refused",
         {[this] { logic_->action_add_activity(); }, true, 43, KIND_KEY(ACTION_ADD_ACTIVITY), kFailed},
         "{}",
         {},
         std::nullopt,
         true},
        {"stamina bought",
         {[this] { logic_->action_add_stamina(); }, true, 42, KIND_KEY(ACTION_ADD_STAMINA), kOk},
         "{}",
         {SHOPLOGIC_ADD_STAMINA_NOTIFICATION},
         std::nullopt,
         false},
        {"stamina refused",
         {[this] { logic_->action_add_stamina(); }, true, 42, KIND_KEY(ACTION_ADD_STAMINA), kFailed},
         "{}",
         {},
         std::nullopt,
         true},
        {"one draw: its rows in reply order, an unknown id skipped",
         draw([this] { logic_->action_take_card_new(1); }, R"({"ret": 0, "id_array": [3, 999, 1, 3]})"),
         R"({"id": 1, "id2": 0})",
         {SHOPLOGIC_TAKE_CARD_NEW_NOTIFICATION},
         std::vector<int>{3, 1, 3},
         false},
        {"ten draws, none drawn: an empty list",
         draw([this] { logic_->action_take_card_new_ten(2); }, R"({"ret": 0, "id_array": []})"),
         R"({"id": 2, "id2": 1})",
         {SHOPLOGIC_TAKE_CARD_NEW_NOTIFICATION},
         std::vector<int>{},
         false},
        {"a draw refused: the alert, then the shop is told",
         draw([this] { logic_->action_take_card_new(1); }, kFailed),
         R"({"id": 1, "id2": 0})",
         {SHOPLOGIC_TAKE_CARD_ERROR},
         std::nullopt,
         true},
        {"the old draw request comes back as a new draw",
         draw([this] { logic_->action_take_type(1); }, R"({"ret": 0, "id_array": [2]})"),
         R"({"id": 1})",
         {SHOPLOGIC_TAKE_CARD_NEW_NOTIFICATION},
         std::vector<int>{2},
         false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        posts_->clear();
        const size_t alerts = alertTexts().size();
        size_t alertsWhenTold = 0;
        posts_->onPost = [&](const std::string&, lumen::Ref*) { alertsWhenTold = alertTexts().size(); };
        const Received request = exchange(c.exchange);
        EXPECT_EQ(request.json["params"], parsed(c.params));
        EXPECT_EQ(posts_->names(), c.posts);
        EXPECT_EQ(alertTexts().size(), alerts + (c.alert ? 1 : 0));
        if (!c.posts.empty()) {
            EXPECT_EQ(alertsWhenTold, alerts + (c.alert ? 1 : 0));  // the alert came first
        }
        if (c.rows) {
            ASSERT_EQ(posts_->posts().size(), 1u);
            auto* rows = lumen::as<lumen::Array>(posts_->posts()[0].object.get());
            ASSERT_NE(rows, nullptr);
            std::vector<int> ids;
            for (lumen::Ref* row : *rows)
                ids.push_back(static_cast<card_take_objectObject*>(row)->getcard_take_object_id());
            EXPECT_EQ(ids, *c.rows);
        }
    }
    for (const std::string& text : alertTexts()) EXPECT_EQ(text, errorText());
}
