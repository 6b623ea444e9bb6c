/*
 * Brings a launched game to the point where a player stands on the in-game root: connect, log in,
 * create a role if there is none, load the player's data, show the root. Requests go through the
 * client's own managers, and each wait runs frames until the service threads have delivered. The
 * seed methods edit the role on the server's side, so the client sees an edit only once it has the
 * data from the server. A step that fails records a test failure and returns false, which ends the
 * walk.
 */
#include "support/PlayerTest.h"

#include <iterator>
#include <vector>

#include "GameData/LoadConfig.h"
#include "GameData/create_role_cardObject.h"
#include "GameLayer.h"
#include "MainScene.h"
#include "Protocol/ActionManage.h"
#include "Protocol/QueryActionManage.h"
#include "Protocol/SocketManager.h"
#include "engine/base/Array.h"
#include "platform_info.h"
#include "server/RoleSeeds.h"
#include "server/base/ServerCodes.h"
#include "support/NotificationRecorder.h"

using gameserver::RoleEdit;

namespace {

constexpr const char* kServerHost = "127.0.0.1";
// What the login screen sends beside the channel's ticket and sign-in type.
constexpr const char* kAccountName = "wm";
constexpr const char* kPassword = "";
// The table kind of "create_role_card.json" in LoadConfig.
constexpr int kStartingCards = 1;
// The details are asked for in requests of at most this many ids.
constexpr size_t kDetailsBatch = 10;

// The six queries of the loading road, in the order they are sent.
struct LoadingQuery {
    const char* key;
    // A pointer to member, so that one loop can listen for the queries of the table and another
    // can send them.
    void (QueryActionManage::*send)();
};
const LoadingQuery kLoadingQueries[] = {
    {KIND_KEY(QUERY_ROLE_ITEM_LIST), &QueryActionManage::query_send_logic_role_item_list},
    {KIND_KEY(QUERY_ROLE_INFO), &QueryActionManage::query_send_logic_role_info},
    {KIND_KEY(QUERY_ROLE_CARD_LIST), &QueryActionManage::query_send_logic_role_card_list},
    {KIND_KEY(QUERY_CARD_TEAM_LIST), &QueryActionManage::query_send_logic_card_team_list},
    {KIND_KEY(QUERY_ROLE_DETAIL), &QueryActionManage::query_send_logic_role_detail},
    {KIND_KEY(QUERY_EQUIP_ID_ARRAY), &QueryActionManage::query_equip_id_array},
};
// The replies under the first two keys bring the lists of ids; the details of those ids are then
// asked for and answered under the last two.
constexpr const char* kCardIdsKey = KIND_KEY(QUERY_ROLE_CARD_LIST);
constexpr const char* kEquipIdsKey = KIND_KEY(QUERY_EQUIP_ID_ARRAY);
constexpr const char* kCardDetailsKey = KIND_KEY(QUERY_ROLE_CARD_LIST_IDS);
constexpr const char* kEquipDetailsKey = KIND_KEY(QUERY_EQUIP_LIST_IN_ARRAY);

// The result is always false, so a caller can record the failure and leave in one return
// statement.
bool failed(const std::string& why) {
    ADD_FAILURE() << why;
    return false;
}

// True when every reply the probe heard has "ret" 0.
bool allAnswered(const ReplyProbe& probe) {
    // A probe that heard nothing passes, which loadPlayer relies on when there are no details to
    // ask for. The first refused reply ends the check.
    for (const ReplyProbe::Reply& reply : probe.replies()) {
        if (reply.ret != gameserver::kRetOk) return failed(reply.key + " answered " + std::to_string(reply.ret));
    }
    return true;
}

// The id list a reply's result step made, in consecutive batches of at
// most kDetailsBatch ids, in list order.
std::vector<lumen::RefPtr<lumen::Array>> batchesOf(const ReplyProbe& probe, const char* key) {
    std::vector<lumen::RefPtr<lumen::Array>> batches;
    const std::vector<ReplyProbe::Reply> replies = probe.repliesUnder(key);
    // If several replies came under the key, the last one counts. No reply, or a result that is
    // not an array, gives no batches.
    lumen::Array* ids =
        replies.empty() ? nullptr : lumen::as<lumen::Array>(replies.back().result->get_reuslt_data_object());
    if (ids == nullptr) return batches;
    for (size_t i = 0; i < ids->count(); ++i) {
        // A new batch opens at every tenth index: 23 ids open batches at 0, 10 and 20, which hold
        // 10, 10 and 3 ids. An empty list opens none.
        if (i % kDetailsBatch == 0) batches.emplace_back(lumen::Array::create());
        batches.back()->append(ids->at(i));
    }
    return batches;
}

}  // namespace

void PlayerTest::SetUp() {
    GameTest::SetUp();
    server_.setNow(kStartEpoch);  // the server and the client agree on the date
    launch();
    setAsideLoginScreen();
    ASSERT_TRUE(walkLoginRoad());
}

bool PlayerTest::walkLoginRoad() {
    SocketManager* sockets = SocketManager::getInstance();
    sockets->connectionIPAndPort(kServerHost, server_.port());
    // The connection comes up through the service threads, so frames have to run before the login
    // can be sent.
    if (!pumpNetworkUntil([sockets] { return sockets->get_is_connection(); }))
        return failed("no connection to the game server");

    ActionManage* actions = ActionManage::shareManager();
    const auto login = exchange(actions, KIND_KEY(ACTION_LOGIN), [actions] {
        actions->action_send_logic_login(kAccountName, kPassword, platform_info::shared()->get_login_type(), kTicket);
    });
    if (!login) return failed("no login reply");
    // For a new account this answer is expected and leads to role creation. The role is prepared
    // only here, after the server has created it and before loadPlayer asks for it, so the first
    // load already holds the seeded values. A walk that finds an existing role leaves it as it was
    // stored.
    if (login->ret == gameserver::kRetNoRole) {
        const auto created = exchange(actions, KIND_KEY(ACTION_CREATE_ROLE), [actions] {
            actions->action_send_logic_create_role(kRoleName, startingCardType());
        });
        if (!created || created->ret != gameserver::kRetOk) return failed("the role was not created");
        if (!seed([this](RoleEdit& edit) { prepareRole(edit); })) return false;
    } else if (login->ret != gameserver::kRetOk) {
        return failed("the login was refused with " + std::to_string(login->ret));
    }

    if (!loadPlayer()) return false;
    if (root() == nullptr) return failed("the game has no root layer");
    // The walk took as many frames as the replies took real time: the home
    // page of every test is built at the same date, the server's.
    setNow(server_.now());
    root()->replayerLayer(GameLayer::create());
    if (root()->getCurrLayer() != GameLayer::shareScene()) return failed("the in-game root is not the current screen");
    // The in-game root's entry requests (whether a battle runs, and what
    // follows from the answer) are answered before the test begins, which
    // starts at the server's date again.
    if (!pumpNetworkUntil([sockets] { return sockets->overlayCount() == 0; }))
        return failed("the in-game root's entry requests were not answered");
    setNow(server_.now());
    return true;
}

// Loads in two rounds, because the second depends on the first: the replies to the loading queries
// carry the ids of the cards and equipment, and only then can their details be requested.
bool PlayerTest::loadPlayer() {
    QueryActionManage* queries = QueryActionManage::shareManager();
    lumen::RefPtr<ReplyProbe> loading = probe();
    // All keys are listened to before the first query goes out, so that no early reply is missed
    // in the count awaited below.
    for (const LoadingQuery& query : kLoadingQueries) loading->listen(queries, query.key);
    for (const LoadingQuery& query : kLoadingQueries) (queries->*query.send)();
    if (!loading->waitFor(std::size(kLoadingQueries))) return failed("the loading queries were not all answered");
    if (!allAnswered(*loading)) return false;

    lumen::RefPtr<ReplyProbe> details = probe();
    details->listen(queries, kCardDetailsKey)->listen(queries, kEquipDetailsKey);
    // Counts requests, not ids, since each batch gets one reply: 12 cards and 3 pieces of
    // equipment make 2 + 1 = 3 replies to wait for.
    size_t sent = 0;
    for (const auto& batch : batchesOf(*loading, kCardIdsKey)) {
        queries->query_send_logic_role_card_list_ids(batch.get());
        ++sent;
    }
    for (const auto& batch : batchesOf(*loading, kEquipIdsKey)) {
        queries->query_equip_list_in_array(batch.get());
        ++sent;
    }
    // With no cards and no equipment nothing was sent, so there is nothing to wait for and the
    // empty probe passes the last check.
    if (sent > 0 && !details->waitFor(sent)) return failed("the details were not all answered");
    return allAnswered(*details);
}

int PlayerTest::startingCardType() {
    lumen::Array* rows = LoadConfig::load_config_for_filename(kStartingCards);
    // Takes the type from the table's first row. A table that is absent or empty, or a row of
    // another class, gives 0 instead.
    auto* first = rows != nullptr && rows->count() > 0 ? dynamic_cast<create_role_cardObject*>(rows->at(0)) : nullptr;
    return first != nullptr ? first->getcreate_role_card_card_type() : 0;
}

bool PlayerTest::seed(const Change& change) {
    // The failure is recorded only when the edit returns false, as the right side of the || is not
    // evaluated otherwise.
    return server_.edit(kTicket, change) || failed("the seed was not saved");
}

int PlayerTest::seedRecord(const std::function<int(RoleEdit&)>& add) {
    int id = 0;
    // The id is set while the edit runs, before it is known whether the edit was saved. A failed
    // save therefore returns 0 and not the id, so a caller never holds the id of a record that was
    // not stored.
    return seed([&](RoleEdit& edit) { id = add(edit); }) ? id : 0;
}

int PlayerTest::seedCard(int type, int level) {
    return seedRecord([=](RoleEdit& edit) { return seeds::card(edit, type, level); });
}

int PlayerTest::seedEquipment(int type, int wearer, int level) {
    return seedRecord([=](RoleEdit& edit) { return seeds::piece(edit, type, wearer, level); });
}

int PlayerTest::seedItems(int type, int count) {
    return seedRecord([=](RoleEdit& edit) { return seeds::items(edit, type, count); });
}

int PlayerTest::seedChips(int type, int count) {
    return seedRecord([=](RoleEdit& edit) { return seeds::chips(edit, type, count); });
}

bool PlayerTest::seedRole(RoleValues values) {
    return seed([values](RoleEdit& edit) { setRole(edit, values); });
}

void PlayerTest::setRole(RoleEdit& edit, RoleValues values) {
    for (const auto& [key, value] : values) edit.state().role.set(key, value);
}

lumen::RefPtr<ReplyProbe> PlayerTest::probe() {
    // The probe waits by running this fixture's frames, so it must not be waited on after the
    // fixture is gone.
    return ReplyProbe::create([this](const std::function<bool()>& done) { return pumpNetworkUntil(done); });
}

std::optional<ReplyProbe::Reply> PlayerTest::exchange(RequestManager* manager, const std::string& key,
                                                      const std::function<void()>& send) {
    lumen::RefPtr<ReplyProbe> listener = probe();
    // Listening comes before sending, so a reply is heard however soon it arrives. The result is
    // empty when no reply came in time, which callers must test before they read its "ret".
    listener->listen(manager, key);
    send();
    return listener->waitFor(1);
}

lumen::RefPtr<lumen::Ref> PlayerTest::awaitPost(const char* name, const std::function<void()>& send) {
    // Observes before the send, because the post may come while send is still running.
    lumen::RefPtr<NotificationRecorder> recorder(NotificationRecorder::create({name}));
    send();
    EXPECT_TRUE(pumpNetworkUntil([&recorder, name] { return recorder->count(name) > 0; })) << name;
    // The object of the latest post, kept alive by the returned pointer after the recorder is
    // gone. Null can mean that no post came or that it carried no object; the expectation above
    // fails only in the first case.
    return recorder->posts().empty() ? lumen::RefPtr<lumen::Ref>() : recorder->posts().back().object;
}
