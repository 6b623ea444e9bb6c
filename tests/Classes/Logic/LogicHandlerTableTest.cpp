// The shared steps of the feature logic objects: the handler table's
// registration, the error shown the way each row says, the post on
// success, and a list reply's records.
#include <gtest/gtest.h>

#include <string>

#include "Alert/AlertManager.h"
#include "GameData/StringConfig.h"
#include "Logic/LogicHandlerTable.h"
#include "MsgObject/BaseReusltData.h"
#include "PoCpp/role_card_union_pObject.h"
#include "Protocol/ActionManage.h"
#include "Protocol/KindMacros.h"
#include "Protocol/QueryActionManage.h"
#include "engine/base/Integer.h"
#include "support/EngineTest.h"
#include "support/GameTest.h"
#include "support/NotificationRecorder.h"

namespace {

// Each name stands for one way a row shows an error: as an alert, not at all, or in a message box.
// The recorder listens for the three of them, so a post tells which row was used.
constexpr const char* kShown = "SAMPLE_SHOWN";
constexpr const char* kQuiet = "SAMPLE_QUIET";
constexpr const char* kBoxed = "SAMPLE_BOXED";

// A minimal logic object. Each of its processing handlers counts the call and then gives the table
// its own selector, by which the table finds the row that says what to post and how to show an
// error.
class SampleLogic : public lumen::Ref {
public:
    void process_shown(lumen::Ref*, lumen::Ref* result) {
        // Counted before the reply is looked at, so a failed reply counts as a call too.
        ++calls;
        handlers().plain(sinvocation_selector(SampleLogic::process_shown), result);
    }
    void process_quiet(lumen::Ref*, lumen::Ref* result) {
        ++calls;
        handlers().plain(sinvocation_selector(SampleLogic::process_quiet), result);
    }
    void process_boxed(lumen::Ref*, lumen::Ref* result) {
        ++calls;
        handlers().plain(sinvocation_selector(SampleLogic::process_boxed), result);
    }
    // Has a handler's signature but no row in kSampleRows, so looking it up has to come back
    // empty.
    void not_in_the_table(lumen::Ref*, lumen::Ref*) {}

    static const LogicHandlerTable& handlers();
    int calls = 0;
};

// The rows mix both managers and all three ways of showing an error. The selector in a row must be
// the one its handler passes to plain(), or the row is not found.
const LogicHandler kSampleRows[] = {
    {LogicHandler::action, KIND_KEY(ACTION_SELL_ITEM), sinvocation_selector(SampleLogic::process_shown), kShown,
     LogicError::alert},
    {LogicHandler::query, KIND_KEY(QUERY_ROLE_INFO), sinvocation_selector(SampleLogic::process_quiet), kQuiet,
     LogicError::none},
    {LogicHandler::action, KIND_KEY(ACTION_USE_ITEM), sinvocation_selector(SampleLogic::process_boxed), kBoxed,
     LogicError::messageBox},
};

const LogicHandlerTable& SampleLogic::handlers() {
    // Built on the first call and the same object afterwards, so registering and unregistering
    // work from one table.
    static const LogicHandlerTable table(kSampleRows);
    return table;
}

// Wraps the payload as a reply's "data" member: {"ret": 0} becomes {"data": {"ret": 0}}.
BaseReusltData* reply(const std::string& data) { return BaseReusltData::create(R"({"data": )" + data + "}"); }

class LogicHandlerTableTest : public GameTest {
protected:
    void SetUp() override {
        GameTest::SetUp();
        launch();
        logic_ = lumen::make<SampleLogic>();
        recorder_ = NotificationRecorder::create({kShown, kQuiet, kBoxed});
    }
    // No manager or no queue counts as zero alerts, so this can be asked before an alert was ever
    // shown.
    size_t alerts() {
        AlertManager* alerts = AlertManager::existingInstance();
        return alerts != nullptr && alerts->getQueue() != nullptr ? alerts->getQueue()->count() : 0;
    }

    lumen::RefPtr<SampleLogic> logic_;
    lumen::RefPtr<NotificationRecorder> recorder_;
};

TEST_F(LogicHandlerTableTest, RepliesReachTheTablesHandlersUnderTheirManagersKeys) {
    SampleLogic::handlers().registerAll(logic_.get());
    ActionManage::shareManager()->wakeUpTargetSinvocation(KIND_KEY(ACTION_SELL_ITEM), reply(R"({"ret": 0})"));
    QueryActionManage::shareManager()->wakeUpTargetSinvocation(KIND_KEY(QUERY_ROLE_INFO), reply(R"({"ret": 0})"));
    // The query key under the action manager reaches nobody.
    ActionManage::shareManager()->wakeUpTargetSinvocation(KIND_KEY(QUERY_ROLE_INFO), reply(R"({"ret": 0})"));
    // Three replies were handed out and two arrived: the one for the action key and the one for
    // the query key under the query manager.
    EXPECT_EQ(logic_->calls, 2);
    EXPECT_EQ(recorder_->names(), (std::vector<std::string>{kShown, kQuiet}));

    SampleLogic::handlers().unregisterAll(logic_.get());
    ActionManage::shareManager()->wakeUpTargetSinvocation(KIND_KEY(ACTION_SELL_ITEM), reply(R"({"ret": 0})"));
    EXPECT_EQ(logic_->calls, 2);
}

TEST_F(LogicHandlerTableTest, AFailedReplyShowsItsErrorAsTheRowSaysAndPostsNothing) {
    const std::string text = StringConfig::shareConfig()->getString(100002);
    // An empty text would let the message box comparison below pass without showing anything.
    ASSERT_FALSE(text.empty());

    // The handlers are called directly here, so nothing needs to be registered.
    logic_->process_quiet(nullptr, reply(R"({"ret": 100002})"));
    EXPECT_EQ(alerts(), 0u);
    logic_->process_boxed(nullptr, reply(R"({"ret": 100002})"));
    EXPECT_EQ(alerts(), 0u);
    ASSERT_EQ(host().messageBoxes().size(), 1u);
    EXPECT_EQ(host().messageBoxes()[0].text, text);
    EXPECT_EQ(host().messageBoxes()[0].title, "");
    // The alert row comes last: the two checks for zero alerts above hold only while nothing has
    // been queued.
    logic_->process_shown(nullptr, reply(R"({"ret": 100002})"));
    EXPECT_EQ(alerts(), 1u);
    EXPECT_TRUE(recorder_->posts().empty());

    // No "ret" reads as 0: a success.
    logic_->process_shown(nullptr, reply(R"({"list": []})"));
    EXPECT_EQ(recorder_->names(), (std::vector<std::string>{kShown}));
}

TEST_F(LogicHandlerTableTest, AHandlerOutsideTheTableOrAResultThatIsNoReplyIsABrokenContract) {
    log_.expectCheck("LogicHandlerTable.cpp", "rowOf");
    EXPECT_EQ(SampleLogic::handlers().rowOf(sinvocation_selector(SampleLogic::not_in_the_table)), nullptr);
    log_.expectCheck("LogicHandlerTable.cpp", "replyOf");
    // An Integer is a Ref, so the call compiles, but it is not a reply; the handler must stop
    // without posting.
    logic_->process_shown(nullptr, lumen::Integer::create(0));
    EXPECT_TRUE(recorder_->posts().empty());
}

class LogicRecordsTest : public EngineTest {};

TEST_F(LogicRecordsTest, EachElementsMemberBecomesARecordInReplyOrder) {
    // In the second case the first element lacks the member and the second is a plain number. Both
    // still give an empty record, so the record for 9 stays at index 2. An object in place of a
    // list, or an empty text, gives no records.
    struct Case {
        const char* payload;
        std::vector<int> types;  // card_union_type of each record; 0 for an empty one
    } cases[] = {
        {R"([{"game_role_card_union": {"0": 1, "2": 7}}, {"game_role_card_union": {"0": 2, "2": 3}}])", {7, 3}},
        {R"([{"other": {"2": 7}}, 5, {"game_role_card_union": {"2": 9}}])", {0, 0, 9}},
        {R"({"game_role_card_union": {"2": 7}})", {}},
        {"", {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.payload);
        lumen::Array* list = logic::records<role_card_union_pObject>(c.payload, "game_role_card_union");
        std::vector<int> types;
        // The list is dereferenced unchecked, so payloads without records must give an empty
        // array, not null.
        for (lumen::Ref* item : *list)
            types.push_back(static_cast<role_card_union_pObject*>(item)->get_card_union_type());
        EXPECT_EQ(types, c.types);
    }
}

}  // namespace
