// The client's blessing and mini-game logic against the bundled server's
// event rules over loopback: every reply the logic reads comes in the shape
// it reads, on the one clock the client and the server share.
#include <functional>
#include <string>

#include "GameData/CoreData.h"
#include "GameLayer.h"
#include "GameScene/DropShowViewLayer.h"
#include "Logic/TaskLogic.h"
#include "NotificationNames.h"
#include "PoCpp/role_pObject.h"
#include "engine/base/Integer.h"
#include "support/PlayerTest.h"

namespace {

// Calls the client's TaskLogic as the game's screens would and checks what it made of the server's
// replies. Each query is awaited by its notification, and the logic's log objects are read after
// that, since they are filled from the reply. Gold is read from the shared role before and after,
// to show that the client's own state follows the blessing.
class TaskLogicOnTheEventRulesTest : public PlayerTest {
protected:
    static role_pObject* role() { return CoreData::shareCoreData()->get_my_role_info(); }
};

}  // namespace

TEST_F(TaskLogicOnTheEventRulesTest, TheBlessingLogAndTheGoldReadAsTheLogicReadsThem) {
    TaskLogic* logic = TaskLogic::share();
    awaitPost(QUERY_BLESSING_LOG_NOTIFICATION, [logic] { logic->query_blessing_log(); });
    ASSERT_NE(logic->get_blessing_log_object(), nullptr);
    EXPECT_EQ(logic->get_blessing_log_object()->get_day_bless_count(), 0);

    const int gold = role()->get_gold();
    const lumen::RefPtr<lumen::Ref> posted =
        awaitPost(ACTION_BLESSING_LOG_NOTIFICATION, [logic] { logic->action_blessing_log(); });
    // The notification carries the gold given as a boxed integer; the cast fails if the reply was
    // read as anything else.
    auto* given = dynamic_cast<lumen::Integer*>(posted.get());
    ASSERT_NE(given, nullptr);
    // A role of level 1 gets 1000 + 100 * 1 = 1100.
    const int expected = 1000 + 100 * role()->get_level();
    EXPECT_EQ(given->value(), expected);
    EXPECT_EQ(role()->get_gold(), gold + expected);

    awaitPost(QUERY_BLESSING_LOG_NOTIFICATION, [logic] { logic->query_blessing_log(); });
    EXPECT_EQ(logic->get_blessing_log_object()->get_day_bless_count(), 1);
    // The clock has not been moved since the start, so the blessing bears the start time itself.
    EXPECT_EQ(logic->get_blessing_log_object()->get_last_bless_date(), static_cast<int>(kStartEpoch));
}

TEST_F(TaskLogicOnTheEventRulesTest, AGameAwardOpensItsDropAndCountsForTheDay) {
    TaskLogic* logic = TaskLogic::share();
    awaitPost(QUERY_SMALL_GAME_LOG_NOTIFICATION, [logic] { logic->query_small_game_log(); });
    EXPECT_EQ(logic->get_small_game_count(), 0);

    // 600 coins reach the first row of the gold game.
    ASSERT_TRUE(logic->action_get_small_game_award(600));
    // The award is awaited by the layer it opens; the layer is looked up again once the wait has
    // succeeded.
    ASSERT_TRUE(pumpNetworkUntil([] { return findFirst<DropShowViewLayer>(GameLayer::shareScene()) != nullptr; }));
    DropShowViewLayer* rewards = findFirst<DropShowViewLayer>(GameLayer::shareScene());
    EXPECT_EQ(rewards->get_drop_object_list()->count(), 1u);

    awaitPost(QUERY_SMALL_GAME_LOG_NOTIFICATION, [logic] { logic->query_small_game_log(); });
    EXPECT_EQ(logic->get_small_game_count(), 1);
    // The count follows the log loaded last: game 2 answers 0 although the other game has just
    // counted 1.
    awaitPost(QUERY_SMALL_GAME_LOG_NOTIFICATION, [logic] { logic->query_small_game_log_event(); });
    EXPECT_EQ(logic->get_small_game_log_object()->get_game_type(), 2);
    EXPECT_EQ(logic->get_small_game_count(), 0);
}
