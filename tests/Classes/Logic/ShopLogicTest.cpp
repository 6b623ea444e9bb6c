// The shop logic over loopback: purchases, the draws and their rows, the
// failed draw's alert and notice, and the old draw request answered as a
// new draw.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "GameData/card_take_objectObject.h"
#include "Logic/ShopLogic.h"
#include "NotificationNames.h"
#include "Protocol/KindMacros.h"
#include "support/NotificationRecorder.h"
#include "support/ScriptedServerTest.h"

namespace {

using gameserver::kAction;
using gameserver::kQuery;

// Shared by the single draw, the ten draw and the old request alike, so a sender that went out
// under another number would fail its case.
constexpr int kNewDraw = 44;

}  // namespace

class ShopLogicTest : public LogicTest<ShopLogic> {
protected:
    // The recorded names are the four that the table below expects, so a case with an empty list
    // checks that none of them came.
    void SetUp() override {
        LogicTest::SetUp();
        record({SHOPLOGIC_ADD_ACTIVITY_NOTIFICATION, SHOPLOGIC_ADD_STAMINA_NOTIFICATION,
                SHOPLOGIC_TAKE_CARD_NEW_NOTIFICATION, SHOPLOGIC_TAKE_CARD_ERROR});
    }
    // Fixes the frame, number and key, so that two draw cases differ only in their sender and in
    // the reply data.
    Exchange draw(std::function<void()> send, const char* data) {
        return {std::move(send), kAction, kNewDraw, KIND_KEY(ACTION_TAKE_CARD_NEW), data};
    }
};

TEST_F(ShopLogicTest, EachReplyPostsItsNotificationOrShowsItsError) {
    // The senders capture the fixture and read logic_ when they run, not when the table is built.
    const auto activity = [this] { logic_->action_add_activity(); };
    const auto stamina = [this] { logic_->action_add_stamina(); };
    const auto oneDraw = [this] { logic_->action_take_card_new(1); };
    // The draw rows posted, by id.
    const auto rows = [](std::vector<int> ids) {
        // The ids are captured by value because the returned check runs after rows() has returned
        // and its argument is gone.
        return [ids](const NotificationRecorder& posts) {
            auto* list = lumen::as<lumen::Array>(posts.posts().at(0).object.get());
            // A fatal assertion returns from the enclosing function, so this check has to be a
            // lambda without a result.
            ASSERT_NE(list, nullptr);
            // Whole vectors are compared, so order and repeats count: the reply's [3, 999, 1, 3]
            // must give 3, 1, 3, with neither the second 3 merged nor a gap left for 999.
            EXPECT_EQ(valuesOf(list, &card_take_objectObject::getcard_take_object_id), ids);
        };
    };
    // Each row gives the exchange, the parameters expected in the request, the notifications, and
    // whether an alert shows. Refused purchases post nothing, while a refused draw also posts
    // SHOPLOGIC_TAKE_CARD_ERROR. The last member, where present, checks the posted list.
    expectReplies(
        {
            {"activity bought",
             {activity, kAction, 43, KIND_KEY(ACTION_ADD_ACTIVITY), kOk},
             "{}",
             {SHOPLOGIC_ADD_ACTIVITY_NOTIFICATION},
             Shown::nothing},
            {"activity refused",
             {activity, kAction, 43, KIND_KEY(ACTION_ADD_ACTIVITY), kFailed},
             "{}",
             {},
             Shown::alert},
            {"stamina bought",
             {stamina, kAction, 42, KIND_KEY(ACTION_ADD_STAMINA), kOk},
             "{}",
             {SHOPLOGIC_ADD_STAMINA_NOTIFICATION},
             Shown::nothing},
            {"stamina refused", {stamina, kAction, 42, KIND_KEY(ACTION_ADD_STAMINA), kFailed}, "{}", {}, Shown::alert},
            {"one draw: its rows in reply order, an unknown id skipped",
             draw(oneDraw, R"({"ret": 0, "id_array": [3, 999, 1, 3]})"),
             R"({"id": 1, "id2": 0})",
             {SHOPLOGIC_TAKE_CARD_NEW_NOTIFICATION},
             Shown::nothing,
             {},
             rows({3, 1, 3})},
            {"ten draws, none drawn: an empty list",
             draw([this] { logic_->action_take_card_new_ten(2); }, R"({"ret": 0, "id_array": []})"),
             R"({"id": 2, "id2": 1})",
             {SHOPLOGIC_TAKE_CARD_NEW_NOTIFICATION},
             Shown::nothing,
             {},
             rows({})},
            {"a draw refused: the alert, then the shop is told",
             draw(oneDraw, kFailed),
             R"({"id": 1, "id2": 0})",
             {SHOPLOGIC_TAKE_CARD_ERROR},
             Shown::alert},
            {"the old draw request comes back as a new draw",
             draw([this] { logic_->action_take_type(1); }, R"({"ret": 0, "id_array": [2]})"),
             R"({"id": 1})",
             {SHOPLOGIC_TAKE_CARD_NEW_NOTIFICATION},
             Shown::nothing,
             {},
             rows({2})},
        },
        recorder_.get());
}
