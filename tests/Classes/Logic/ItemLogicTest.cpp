// The item logic: the chip tables it reads once, each reply's notification
// or message box over loopback, the item sale's one follow-up query, and
// the compose tabs built from the owned chips.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "GameData/item_chipObject.h"
#include "GameData/item_chip_compoundObject.h"
#include "Logic/ItemLogic.h"
#include "NotificationNames.h"
#include "PoCpp/item_chip_pObject.h"
#include "Protocol/KindMacros.h"
#include "engine/base/Integer.h"
#include "support/NotificationRecorder.h"
#include "support/ScriptedServerTest.h"

namespace {

using gameserver::kAction;
using gameserver::kQuery;

constexpr int kChipListQuery = 43;
constexpr int kItemsByIdQuery = 13;

// Three stacks: two of chip 604 (the later one counts), one of 605.
constexpr const char* kChips = R"({"ret": 0, "list": [
    {"game_item_chip": {"0": 1, "1": 10001, "2": 604, "3": 50}},
    {"game_item_chip": {"0": 2, "1": 10001, "2": 605, "3": 10}},
    {"game_item_chip": {"0": 3, "1": 10001, "2": 604, "3": 20}}]})";

}  // namespace

// Fixture for the item logic. It records the four notifications the item replies can post and
// offers the chip list request, which several tests need with different replies.
class ItemLogicTest : public LogicTest<ItemLogic> {
protected:
    void SetUp() override {
        LogicTest::SetUp();
        record({ITEMLOGIC_ITEM_CHIP_LIST_NOTIFICATION, ITEMLOGIC_ITEM_CHIP_SELL_NOTIFICATION,
                ITEMLOGIC_ITEM_COMPOSE_NOTIFICATION, ITEMLOGIC_ITEM_SELL_NOTIFICATION});
    }
    // Only describes the exchange; nothing is sent until a test runs it. The data decides whether
    // the list arrives or is refused.
    Exchange chipList(const char* data) {
        return {[this] { logic_->query_item_chip_list(); }, kQuery, kChipListQuery,
                KIND_KEY(QUERY_QUERY_ITEM_CHIP_LIST), data};
    }
};

// The tables are available as soon as the logic exists, before any reply. An unknown chip id gives
// null, and the owned list stays null until the server has sent one.
TEST_F(ItemLogicTest, TheChipRowsAreKeptByChipIdAndEveryRecipeWithItsChipRow) {
    lumen::Dictionary* rows = logic_->get_item_chip_type_config();
    ASSERT_NE(rows, nullptr);
    EXPECT_EQ(rows->count(), 6u);  // the rows of "item_chip.json"
    for (int id : {601, 603, 606}) {
        SCOPED_TRACE(id);
        item_chipObject* row = logic_->get_item_chip_config(id);
        ASSERT_NE(row, nullptr);
        EXPECT_EQ(row->getitem_chip_id(), id);
        // The name is a number derived from the id: chip 601 has the name 2000601.
        EXPECT_EQ(row->getitem_chip_name(), 2000000 + id);
    }
    EXPECT_EQ(logic_->get_item_chip_config(999), nullptr);

    lumen::Array* recipes = logic_->get_item_chip_compound_list();
    ASSERT_NE(recipes, nullptr);
    EXPECT_EQ(recipes->count(), 6u);
    // No chip list asked for yet: nothing is owned.
    EXPECT_EQ(logic_->get_item_chip_list(), nullptr);
    // Asking for a count while there is no list gives 0, so callers need not check for the list
    // first.
    EXPECT_EQ(logic_->get_item_chip_list_for_count(601), 0);
}

// Each row names a request with its reply, the params expected on the wire, the notifications
// expected and what the player is shown. A refusal posts nothing and opens the message box. The
// successful item sale is not among the rows, because it sends a second query and has a test of
// its own.
TEST_F(ItemLogicTest, EachReplyPostsItsNotificationOrShowsItsErrorInTheMessageBox) {
    const auto sellChips = [this] { logic_->action_sell_item_chip(601, 3); };
    const auto compose = [this] { logic_->action_item_chip_compose(10016); };
    expectReplies(
        {
            {"chip list", chipList(kChips), "{}", {ITEMLOGIC_ITEM_CHIP_LIST_NOTIFICATION}, Shown::nothing},
            {"chip list refused", chipList(kFailed), "{}", {}, Shown::messageBox},
            {"chip sale",
             {sellChips, kAction, 45, KIND_KEY(ACTION_ITEM_CHIP_SELL_TO_SYSTEM), kOk},
             R"({"id": 601, "id2": 3})",
             {ITEMLOGIC_ITEM_CHIP_SELL_NOTIFICATION},
             Shown::nothing},
            {"chip sale refused",
             {sellChips, kAction, 45, KIND_KEY(ACTION_ITEM_CHIP_SELL_TO_SYSTEM), kFailed},
             R"({"id": 601, "id2": 3})",
             {},
             Shown::messageBox},
            {"compose: the echoed recipe id",
             {compose, kAction, 41, KIND_KEY(ACTION_ITEM_CHIP_COMPOUND), kOk},
             R"({"id": 10016})",
             {ITEMLOGIC_ITEM_COMPOSE_NOTIFICATION},
             Shown::nothing,
             {},
             [](const NotificationRecorder& posts) {
                 // The recipe id is posted as a boxed integer, so a listener has to unwrap it.
                 auto* boxed = lumen::as<lumen::Integer>(posts.posts().at(0).object.get());
                 ASSERT_NE(boxed, nullptr);
                 EXPECT_EQ(boxed->value(), 10016);
             }},
            {"compose refused",
             {compose, kAction, 41, KIND_KEY(ACTION_ITEM_CHIP_COMPOUND), kFailed},
             R"({"id": 10016})",
             {},
             Shown::messageBox},
            {"item sale refused",
             {[this] { logic_->action_item_sell(2, 1); }, kAction, 15, KIND_KEY(ACTION_SELL_ITEM), kFailed},
             R"({"id": 2, "id2": 1})",
             {},
             Shown::messageBox},
        },
        recorder_.get());
}

TEST_F(ItemLogicTest, TheChipListIsKeptInReplyOrderUntilASuccessfulReplyReplacesIt) {
    exchange(chipList(kChips));
    lumen::Array* kept = logic_->get_item_chip_list();
    ASSERT_NE(kept, nullptr);
    // Both stacks of chip 604 stay in the list as separate entries; nothing is merged or sorted
    // when it is stored.
    EXPECT_EQ(valuesOf(kept, &item_chip_pObject::get_item_type), (std::vector<int>{604, 605, 604}));

    exchange(chipList(kFailed));
    // Compared by pointer: a refused reply leaves the very same array in place.
    EXPECT_EQ(logic_->get_item_chip_list(), kept);
}

// A successful sale sends one query for the item just sold, and a refused sale sends nothing more.
// The notification comes only with the success.
TEST_F(ItemLogicTest, AnItemSaleAsksOnceForThatItemAgainAndAFailedOneAsksNothing) {
    struct Case {
        const char* data;
        std::vector<int> kinds;  // sent, the sale first
        const char* followUp;    // the params of the follow-up query
        std::vector<std::string> posts;
    } cases[] = {
        {kOk, {15, kItemsByIdQuery}, R"({"id_array": [2]})", {ITEMLOGIC_ITEM_SELL_NOTIFICATION}},
        {kFailed, {15}, nullptr, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.data);
        recorder_->clear();
        // Remembers how many requests came before, so that only those of this case are compared.
        const size_t from = server_.requests().size();
        exchange({[this] { logic_->action_item_sell(2, 1); }, kAction, 15, KIND_KEY(ACTION_SELL_ITEM), c.data});
        const std::vector<Received> sent = sentSince(from);
        EXPECT_EQ(kindsOf(sent), c.kinds);
        // Guards the reads of the first and last request below.
        ASSERT_FALSE(sent.empty());
        EXPECT_EQ(sent[0].json["params"], json(R"({"id": 2, "id2": 1})"));
        // Skipped for the refused sale, where the last request would be the sale itself.
        if (c.followUp != nullptr) {
            EXPECT_EQ(sent.back().json["params"], json(c.followUp));
        }
        EXPECT_EQ(recorder_->names(), c.posts);
    }
}

TEST_F(ItemLogicTest, AComposeTabHoldsItsRecipesFewestOwnedChipsFirst) {
    // The owned counts come from the chip list, so it has to be loaded before a tab is built.
    exchange(chipList(kChips));
    // In tab 4 recipe 10036 needs chip 606, which is not owned, so it has 0 and comes first.
    // Recipe 10026 follows with the 10 of chip 605, then 10016 with 20 of chip 604: its stacks are
    // 50 and then 20, and the later one replaces the earlier instead of adding to it.
    struct Case {
        int classify;
        std::vector<int> recipes;  // recipe ids in order
        std::vector<int> owned;
    } cases[] = {
        {4, {10036, 10026, 10016}, {0, 10, 20}},  // chip 606 not owned; 604's later stack counts
        {1, {10013}, {0}},
        {7, {}, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.classify);
        std::vector<int> recipes;
        std::vector<int> owned;
        // The result is used without a null check, so a tab with no recipes, such as 7, has to be
        // an empty array.
        for (lumen::Ref* item : *logic_->get_item_chip_compound(c.classify)) {
            auto* recipe = static_cast<item_chip_compoundObject*>(item);
            recipes.push_back(recipe->getitem_chip_compound_id());
            owned.push_back(recipe->get_item_chip_count());
            ASSERT_NE(recipe->get_config(), nullptr);
            // Each recipe carries the row of the chip it consumes and the row of the card it
            // makes. The card is found by the recipe id itself, as the last check shows.
            EXPECT_EQ(recipe->get_config()->getitem_chip_id(), recipe->getitem_chip_compound_item_chip_type());
            ASSERT_NE(recipe->get_card_config(), nullptr);
            EXPECT_EQ(recipe->get_card_config()->getcard_type_id(), recipe->getitem_chip_compound_id());
        }
        EXPECT_EQ(recipes, c.recipes);
        EXPECT_EQ(owned, c.owned);
    }
    // The plain count follows the same rule as the tabs: 20 for chip 604, not 50 or 70.
    EXPECT_EQ(logic_->get_item_chip_list_for_count(604), 20);
    EXPECT_EQ(logic_->get_item_chip_list_for_count(601), 0);
}
