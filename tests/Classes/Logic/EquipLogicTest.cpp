// The equipment logic over loopback: the equipment-details reply's
// notification or alert, once something has built the logic.
#include <gtest/gtest.h>

#include "Logic/EquipLogic.h"
#include "NotificationNames.h"
#include "Protocol/KindMacros.h"
#include "Protocol/QueryActionManage.h"
#include "engine/base/Integer.h"
#include "support/NotificationRecorder.h"
#include "support/ScriptedServerTest.h"

// Sends the same equipment query before and after EquipLogic::share() is first called, to show
// that the reply reaches the recorder only once that object exists and has registered its handler.
// The order of the steps is therefore part of the test.
class EquipLogicTest : public ScriptedServerTest {};

TEST_F(EquipLogicTest, TheDetailsReplyPostsOrShowsItsError) {
    lumen::RefPtr<NotificationRecorder> posts =
        NotificationRecorder::create({EQUIPLOGIC_QUERY_EQUIP_LIST_IN_ARRAY_NOTIFICATION});
    // Goes through the query manager and not through EquipLogic, since touching the logic would
    // build it too early.
    const auto send = [] {
        lumen::Array* ids = lumen::Array::create();
        ids->append(lumen::Integer::create(1));
        QueryActionManage::shareManager()->query_equip_list_in_array(ids);
    };
    // Nothing has built it: the reply tells nobody.
    exchange({send, gameserver::kQuery, 51, KIND_KEY(QUERY_EQUIP_LIST_IN_ARRAY), nullptr});
    EXPECT_TRUE(posts->posts().empty());

    // Called for its effect: building the object is what makes the next replies post or alert.
    EquipLogic::share();
    expectReplies({{"the server's answer",
                    {send, gameserver::kQuery, 51, KIND_KEY(QUERY_EQUIP_LIST_IN_ARRAY), nullptr},
                    R"({"id_array": [1]})",
                    {EQUIPLOGIC_QUERY_EQUIP_LIST_IN_ARRAY_NOTIFICATION},
                    Shown::nothing},
                   {"refused",
                    {send, gameserver::kQuery, 51, KIND_KEY(QUERY_EQUIP_LIST_IN_ARRAY), kFailed},
                    R"({"id_array": [1]})",
                    {},
                    Shown::alert}},
                  posts.get());
}
