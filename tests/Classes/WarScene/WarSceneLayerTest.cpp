// The second battle page over loopback against the test server: its one
// battle-info query, the reply it hears while it lives, the battle pushes
// it keeps, its push receiver's life and the union-skill launch it sends.
#include <string>
#include <vector>

#include "MsgObject/PushData.h"
#include "Protocol/QueryActionManage.h"
#include "Protocol/SocketManager.h"
#include "WarScene/WarSceneLayer.h"
#include "engine/base/Array.h"
#include "support/ScriptedServerTest.h"

namespace {

using gameserver::kQuery;

// Counts the receivers on the shared push list, taking a null list as zero, so that a test can
// compare the number before and after a page comes or goes.
size_t pushReceivers() {
    lumen::Array* list = SocketManager::getInstance()->get_pushList();
    return list != nullptr ? list->count() : 0;
}

}  // namespace

class WarSceneLayerTest : public ScriptedServerTest {
protected:
    void SetUp() override {
        ScriptedServerTest::SetUp();
        page_ = WarSceneLayer::create();
        ASSERT_NE(page_, nullptr);
        // Both requests checked below carry this 7: the query as "battle_id", the launch as "id".
        page_->set_battle_id(7);
    }
    // The page goes while the game still runs.
    void TearDown() override {
        // A test may already have dropped the page itself, as the push receiver test does.
        if (page_) page_->detach(true);
        page_ = nullptr;
        ScriptedServerTest::TearDown();
    }

    lumen::RefPtr<WarSceneLayer> page_;
};

TEST_F(WarSceneLayerTest, ItAsksForTheBattleInfoOnceFromItsFirstUpdate) {
    struct Step {
        const char* name;
        bool onStage;
        std::vector<int> sent;  // the kinds sent meanwhile
    };
    // The steps build on one another with the same page: the second puts it on the stage and the
    // third finds it still there, so their order matters.
    const Step steps[] = {
        {"off the stage it is not updated", false, {}},
        {"its first updates", true, {16}},
        {"later updates", true, {}},
    };
    for (const Step& step : steps) {
        SCOPED_TRACE(step.name);
        // Remembers how many requests came before, so that each step sees only its own.
        const size_t from = server_.requests().size();
        if (step.onStage && page_->parent() == nullptr) putOnStage(page_.get());
        stepFrames(10);
        const std::vector<Received> sent = sentSince(from);
        ASSERT_EQ(kindsOf(sent), step.sent);
        if (!sent.empty()) {
            EXPECT_EQ(sent[0].json["params"], json(R"({"battle_id": 7})"));
        }
    }
}

TEST_F(WarSceneLayerTest, ItHearsTheBattleInfoReplyFromItsConstructionOn) {
    const char* body = R"({"sg_i": 3, "hp": 120})";
    struct Case {
        const char* name;
        std::string reply;
        const char* kept;  // the page's info after it
    };
    // The second case relies on the first: the info it expects to survive the refusal is the one
    // the first reply left.
    const Case cases[] = {
        {"a reply while off the stage", std::string(R"({"ret": 0, "b_f_d": )") + body + "}", body},
        {"a refusal keeps the last info", kFailed, body},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The query goes out through the manager, since a page off the stage does not ask by
        // itself. The page still takes in the reply.
        exchange({[] { QueryActionManage::shareManager()->query_send_logic_battle_info(7); }, kQuery, 16,
                  KIND_KEY(QUERY_BATTLE_INFO), c.reply.c_str()});
        EXPECT_EQ(json(page_->get_battle_info()), json(c.kept));
    }
}

TEST_F(WarSceneLayerTest, ItKeepsTheBattlePushesInTheirOrderAndIgnoresTheOtherKinds) {
    // The last push is of a kept kind, so the wait for four records ends only after the ignored
    // pushes between were sent. Kinds 5, 6 and 3 carry the numbers 2, 4 and 6, which leaves 1, 3,
    // 5 and 7.
    const int kinds[] = {1, 5, 2, 6, 4, 3, 1};
    for (int i = 0; i < 7; ++i) {
        Json::Value data;
        data["n_n"] = i + 1;
        ASSERT_TRUE(server_.push(kinds[i], data));
    }
    ASSERT_TRUE(pumpNetworkUntil([&] { return page_->get_battle_records().size() >= 4; }));
    std::vector<int> kept;
    std::vector<int> numbers;
    for (const auto& push : page_->get_battle_records()) {
        kept.push_back(push->get_ret_type());
        numbers.push_back(json(push->get_ret_data())["n_n"].asInt());
    }
    EXPECT_EQ(kept, (std::vector<int>{1, 2, 4, 1}));
    EXPECT_EQ(numbers, (std::vector<int>{1, 3, 5, 7}));
}

TEST_F(WarSceneLayerTest, ItsPushReceiverLeavesThePushListWithThePage) {
    // This count already includes the receiver of the fixture's page, so losing both pages ends
    // one below it.
    const size_t with = pushReceivers();
    lumen::RefPtr<WarSceneLayer> second = WarSceneLayer::create();
    EXPECT_EQ(pushReceivers(), with + 1);
    second = nullptr;
    page_ = nullptr;
    // The autorelease pool may still hold a count on a page, and a frame step drains it.
    stepFrames(1);
    EXPECT_EQ(pushReceivers(), with - 1);

    // A push after both pages are gone reaches nobody and breaks nothing.
    Json::Value data;
    data["n_n"] = 1;
    ASSERT_TRUE(server_.push(1, data));
    stepFrames(5);
}

TEST_F(WarSceneLayerTest, TheUnionSkillSendsTheLaunchWithTheBattleIdOnly) {
    const size_t from = server_.requests().size();
    page_->use_union_skill();
    const std::vector<Received> sent = sentSince(from);
    ASSERT_EQ(kindsOf(sent), std::vector<int>{101});
    // The whole object is compared, so an additional parameter would fail here too.
    EXPECT_EQ(sent[0].json["params"], json(R"({"id": 7})"));
}
