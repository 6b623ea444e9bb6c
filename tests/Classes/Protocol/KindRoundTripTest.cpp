// Every action and query kind once over loopback against the bundled game
// server: the request the server received (its number and its parameter
// names) and the handlers of the reply's key.
#include <functional>
#include <set>
#include <string>
#include <vector>

#include "GameData/CoreData.h"
#include "MsgObject/BaseReusltData.h"
#include "PoCpp/card_pObject.h"
#include "Protocol/ActionManage.h"
#include "Protocol/ActionSteps.h"
#include "Protocol/QueryActionManage.h"
#include "Protocol/QuerySteps.h"
#include "Protocol/SocketManager.h"
#include "engine/base/Array.h"
#include "engine/base/Integer.h"
#include "support/NotificationRecorder.h"
#include "support/ScriptedServerTest.h"

namespace {

// Handler target counting its calls.
class Counter : public lumen::Ref {
public:
    // Both fields are updated in one call, so once the count has risen, last belongs to the reply
    // just handled.
    void heard(lumen::Ref*, lumen::Ref* result) {
        ++calls;
        last = lumen::as<BaseReusltData>(result);
    }
    int calls = 0;
    // Holds its own reference, so the result can still be read after the dispatch that delivered
    // it has returned.
    lumen::RefPtr<BaseReusltData> last;
};

lumen::Array* someIds() {
    lumen::Array* ids = lumen::Array::create();
    ids->append(lumen::Integer::create(1));
    return ids;
}

#define ROUND_TRIP_ARG_I 1
#define ROUND_TRIP_ARG_T "x"
#define ROUND_TRIP_ARG_L someIds()
#define ROUND_TRIP_ARG(TYPE, NAME) ROUND_TRIP_ARG_##TYPE
#define ROUND_TRIP_NAME(TYPE, NAME) #NAME

// One request to try. The params are a set because only the names matter, not their order, and
// sent is the number expected on the wire, which can be that of another kind.
struct KindCase {
    const char* kind;
    int sent;
    std::set<std::string> params;
    std::function<void()> send;
};

// Expands to one KindCase per table row. The arguments are evaluated inside the lambda, so an id
// list is created when the request is sent and not when the table of cases is built.
#define ROUND_TRIP_ACTION(NO, SENT, K, PCLS, PARAM, SEND, SMODE, REG, RMODE, KEY, STEP, SKIND, ...)  \
    {#K, SENT, {KIND_FOR_EACH(ROUND_TRIP_NAME, KIND_COMMA, __VA_ARGS__)}, [] {                       \
         ActionManage::shareManager()->SEND(KIND_FOR_EACH(ROUND_TRIP_ARG, KIND_COMMA, __VA_ARGS__)); \
     }},
#define ROUND_TRIP_QUERY(NO, SENT, K, PCLS, PARAM, SEND, SMODE, REG, RMODE, KEY, STEP, SKIND, ...)        \
    {#K, SENT, {KIND_FOR_EACH(ROUND_TRIP_NAME, KIND_COMMA, __VA_ARGS__)}, [] {                            \
         QueryActionManage::shareManager()->SEND(KIND_FOR_EACH(ROUND_TRIP_ARG, KIND_COMMA, __VA_ARGS__)); \
     }},

// Built from the same tables as the cases, so a kind added there is tried without a change to the
// tests below.
const KindEntry kActionEntries[] = {ACTION_KINDS(KIND_ENTRY)};
const KindEntry kQueryEntries[] = {QUERY_KINDS(KIND_ENTRY)};

// The key whose handlers a reply numbered so reaches (null: none).
template <size_t N>
const char* keyOf(const KindEntry (&entries)[N], int number) {
    // Null comes back both when no entry has the number and when the matching entry has no key;
    // the caller treats the two alike.
    for (const auto& entry : entries) {
        if (entry.number == number) return entry.key;
    }
    return nullptr;
}

}  // namespace

class KindRoundTripTest : public ScriptedServerTest {
protected:
    // Sends every kind of a table and checks each one's request and reply.
    template <class Manager, size_t N>
    void roundTrips(Manager* manager, const std::vector<KindCase>& cases, const KindEntry (&entries)[N],
                    uint32_t frameType) {
        // One counter serves the whole run, which is why calls are compared with the count taken
        // before each send and not with 1.
        lumen::RefPtr<Counter> counter = lumen::make<Counter>();
        for (const auto& c : cases) {
            SCOPED_TRACE(c.kind);
            // Looked up by the number sent, not by the kind's name. A take_card request, for
            // instance, is answered under 44, which reaches the take_card_new handlers.
            const char* key = keyOf(entries, c.sent);
            if (key != nullptr)
                manager->addTargetActionWithForKeyName(key, counter.get(), sinvocation_selector(Counter::heard));
            int before = counter->calls;
            // Requests are numbered from 0 in order of arrival, so the current size is the index
            // the next one will get.
            size_t index = server_.requests().size();
            c.send();
            auto request = server_.waitForRequest(index);
            ASSERT_TRUE(request.has_value());
            EXPECT_EQ(request->frameType, frameType);
            EXPECT_EQ(request->json["action_type"].asInt(), c.sent);
            std::set<std::string> names;
            for (const auto& name : request->json["params"].getMemberNames()) names.insert(name);
            // A missing params value would also give no names, so for a kind without parameters
            // only this line tells the two apart.
            EXPECT_TRUE(request->json["params"].isObject());
            EXPECT_EQ(names, c.params);
            if (key != nullptr) {
                EXPECT_TRUE(pumpNetworkUntil([&] { return counter->calls == before + 1; }));
                ASSERT_NE(counter->last, nullptr);
                EXPECT_EQ(counter->last->get_reuslt_ret(), 0);
                // Removed before the next kind, so that each pass starts without the counter
                // registered under an earlier key.
                manager->removeTargetActionWithForKeyName(key, counter.get());
            } else {
                // No dispatch entry: wait for the overlay to go with the reply.
                EXPECT_TRUE(pumpNetworkUntil([] { return SocketManager::getInstance()->overlayCount() == 0; }));
                EXPECT_EQ(counter->calls, before);
            }
        }
    }
};

TEST_F(KindRoundTripTest, EveryActionKind) {
    const std::vector<KindCase> cases = {ACTION_KINDS(ROUND_TRIP_ACTION)};
    roundTrips(ActionManage::shareManager(), cases, kActionEntries, gameserver::kAction);
}

TEST_F(KindRoundTripTest, EveryQueryKind) {
    const std::vector<KindCase> cases = {QUERY_KINDS(ROUND_TRIP_QUERY)};
    roundTrips(QueryActionManage::shareManager(), cases, kQueryEntries, gameserver::kQuery);
}

// The action's reply names only the id of an added card. The client must then ask for the card
// itself with query 14 and merge it before the list change is posted.
TEST_F(KindRoundTripTest, AChangeSetFetchesAddedCardsByIdAndMergesThem) {
    CoreData* core = CoreData::shareCoreData();
    // Starts from an empty list, so card 1 can only have come from the fetch.
    core->set_my_card_list(lumen::Array::create());
    lumen::RefPtr<NotificationRecorder> cards = NotificationRecorder::create({ROLE_CARD_LIST_CHANGE});
    Json::Value data;
    data["ret"] = 0;
    data["list_card"]["_add"].append(1);
    server_.scriptReply(gameserver::kAction, 9, data);
    // Taken before the send: the action lands at index and the follow-up query at index + 1.
    size_t index = server_.requests().size();
    ActionManage::shareManager()->action_send_logic_upgrade_card_level(1, 10);
    // Waits for the notification because the card is there only after a second round trip; reading
    // the list straight after the send would be too early.
    ASSERT_TRUE(pumpNetworkUntil([&] { return cards->count(ROLE_CARD_LIST_CHANGE) == 1; }));
    auto query = server_.waitForRequest(index + 1);
    ASSERT_TRUE(query.has_value());
    EXPECT_EQ(query->frameType, gameserver::kQuery);
    EXPECT_EQ(query->json["action_type"].asInt(), 14);
    EXPECT_EQ(query->json["params"]["id_array"][0].asInt(), 1);
    ASSERT_NE(core->get_card_by_id(1), nullptr);
    EXPECT_NE(core->get_card_by_id(1)->get_config(), nullptr);  // a card type of the packaged tables
}
