/*
 * Drives real requests through the game's managers to a local test server and checks what comes of
 * them. The exchange() overloads are the core: one listens, sends, waits for the reply and fetches
 * the request the server recorded, while the other scripts the reply first and checks the frame
 * type and kind. expectReplies() runs whole tables of cases on top of that, and showGame() and its
 * neighbours put the in-game root on the screen. The index into the server's request list ties a
 * reply to its request, so earlier traffic must have arrived before a new exchange starts.
 */
#include "support/ScriptedServerTest.h"

#include <gtest/gtest.h>

#include "Alert/AlertManager.h"
#include "Alert/AlertOneButtonNode.h"
#include "GameData/StringConfig.h"
#include "GameLayer.h"
#include "GameScene/DropShowViewLayer.h"
#include "MainScene.h"
#include "Protocol/ActionManage.h"
#include "Protocol/KindMacros.h"
#include "Protocol/QueryActionManage.h"
#include "Protocol/SocketManager.h"
#include "Util/NodexJson.h"
#include "WarScene/BattlefieldSceneLayer.h"
#include "server/rules/KindNumbers.h"
#include "support/ReplyProbe.h"

namespace {
// The query the server answers as it is, whatever the test scripted.
constexpr int kTestQuery = 1;
// The guide value of a player past the newbie guide.
constexpr int kGuideFinished = 801;
}  // namespace

void ScriptedServerTest::SetUp() {
    GameTest::SetUp();
    launch();
    setAsideLoginScreen();
    SocketManager* sockets = SocketManager::getInstance();
    sockets->connectionIPAndPort("127.0.0.1", server_.port());
    ASSERT_TRUE(pumpNetworkUntil([sockets] { return sockets->get_is_connection(); }));
    // The client's flag speaks only for its own end, so the server's side is waited for as well
    // before a test sends anything.
    ASSERT_TRUE(server_.waitForConnections(1));
}

RequestManager* ScriptedServerTest::managerFor(uint32_t frameType) {
    if (frameType == gameserver::kAction) return ActionManage::shareManager();
    // Every frame type other than kAction ends up here, without a check that it is a query.
    return QueryActionManage::shareManager();
}

lumen::RefPtr<ReplyProbe> ScriptedServerTest::probe() {
    // The lambda keeps a plain pointer to the fixture, so a probe must not wait once the fixture
    // is gone.
    return ReplyProbe::create([this](const std::function<bool()>& done) { return pumpNetworkUntil(done); });
}

std::optional<ScriptedServerTest::Received> ScriptedServerTest::exchange(RequestManager* manager,
                                                                         const std::string& key,
                                                                         const std::function<void()>& send) {
    lumen::RefPtr<ReplyProbe> ear = probe();
    ear->listen(manager, key);
    // Taken before sending, as the list's size is the index the next request will get: with 3
    // received so far, waitForRequest(3) returns the one sent below. If `send` sends several, this
    // is the first to arrive, whichever key is listened to.
    const size_t index = server_.requests().size();
    send();
    // The whole dispatch runs in the frame that brings the reply.
    if (!ear->waitFor(1)) return std::nullopt;
    return server_.waitForRequest(index);
}

ScriptedServerTest::Received ScriptedServerTest::exchange(const Exchange& call) {
    // With null data nothing is scripted here, so a reply the test scripted earlier for this kind
    // still applies.
    if (call.data != nullptr) script(call.frame, call.kind, json(call.data));
    const std::optional<Received> request = exchange(managerFor(call.frame), call.key, call.send);
    EXPECT_TRUE(request.has_value()) << "no reply under " << call.key;
    if (!request) return Received{};
    EXPECT_EQ(request->frameType, call.frame);
    EXPECT_EQ(request->json["action_type"].asInt(), call.kind);
    return *request;
}

void ScriptedServerTest::expectReplies(const std::vector<ReplyCase>& cases, NotificationRecorder* posts) {
    for (const ReplyCase& c : cases) {
        SCOPED_TRACE(c.name);
        posts->clear();
        if (c.before) c.before();
        // The totals due after the exchange, counted once `before` has run so that alerts it
        // raised are in the base. With 2 alerts up, a case that shows an alert expects 3, and any
        // other case expects 2 still.
        const size_t alerts = alertTexts().size() + (c.shown == Shown::alert ? 1 : 0);
        const size_t boxes = host().messageBoxes().size() + (c.shown == Shown::messageBox ? 1 : 0);
        std::vector<size_t> alertsAtPosts;
        // Notes how many alerts were up at the moment of each post. In the example of 2 alerts and
        // one more due, a post sent ahead of its alert would note 2 and fail against 3.
        posts->onPost = [&](const std::string&, lumen::Ref*) { alertsAtPosts.push_back(alertTexts().size()); };
        const Received request = exchange(c.exchange);
        // The callback refers to locals of this pass of the loop, so it is taken off before they
        // go out of scope.
        posts->onPost = nullptr;
        EXPECT_EQ(request.json["params"], json(c.params));
        EXPECT_EQ(posts->names(), c.posts);
        for (size_t at : alertsAtPosts) EXPECT_EQ(at, alerts);
        const std::vector<std::string> texts = alertTexts();
        // These two are fatal and end the remaining cases as well. Past them, a case that shows a
        // message box has at least one in the list, which back() below relies on.
        ASSERT_EQ(texts.size(), alerts);
        ASSERT_EQ(host().messageBoxes().size(), boxes);
        // A new alert goes in below the one on the screen, so every alert is checked.
        for (const std::string& text : texts) EXPECT_EQ(text, errorText());
        if (c.shown == Shown::messageBox) {
            EXPECT_EQ(host().messageBoxes().back().text, errorText());
            EXPECT_EQ(host().messageBoxes().back().title, "");
        }
        if (c.check) c.check(*posts);
    }
}

void ScriptedServerTest::expectSent(const std::optional<Received>& request, uint32_t frameType, int kind,
                                    const std::string& params) {
    // Fatal, because the lines below read the request.
    ASSERT_TRUE(request.has_value()) << "no reply came";
    EXPECT_EQ(request->frameType, frameType);
    EXPECT_EQ(request->json["action_type"].asInt(), kind);
    EXPECT_EQ(request->json["params"], json(params)) << request->text;
}

bool ScriptedServerTest::settle() {
    return pumpNetworkUntil([] { return SocketManager::getInstance()->overlayCount() == 0; });
}

std::vector<Json::Value> ScriptedServerTest::paramsOf(uint32_t frameType, int kind) const {
    std::vector<Json::Value> out;
    for (const auto& request : server_.requests()) {
        if (request.frameType == frameType && request.json["action_type"].asInt() == kind)
            out.push_back(request.json["params"]);
    }
    return out;
}

// Sends a test query as an end mark and collects requests until it turns up. With `from` 4 and two
// requests sent since, numbers 4 and 5 are returned and number 6, the mark, ends the loop. A test
// query the test itself sent after `from` would end it early, and nothing here waits for the
// mark's reply.
std::vector<ScriptedServerTest::Received> ScriptedServerTest::sentSince(size_t from) {
    QueryActionManage::shareManager()->query_send_logic_test();
    std::vector<Received> sent;
    for (size_t at = from;; ++at) {
        auto request = server_.waitForRequest(at);
        EXPECT_TRUE(request.has_value()) << "the closing request did not come";
        // A request that does not come ends the loop too, so the result then holds only what
        // arrived before it.
        if (!request || request->json["action_type"].asInt() == kTestQuery) break;
        sent.push_back(*request);
    }
    return sent;
}

std::vector<int> ScriptedServerTest::kindsOf(const std::vector<Received>& requests) {
    std::vector<int> kinds;
    for (const Received& request : requests) kinds.push_back(request.json["action_type"].asInt());
    return kinds;
}

Json::Value ScriptedServerTest::json(const std::string& text) {
    Json::Value value;
    EXPECT_TRUE(NodexJson::parse(text, value)) << text;
    return value;
}

std::string ScriptedServerTest::errorText() { return StringConfig::shareConfig()->getString(kErrorCode); }

void ScriptedServerTest::showGamePastTheGuide() {
    // A failed assertion in SetUp() returns from that function alone, and the SetUp() of a derived
    // fixture still goes on to call this.
    if (HasFatalFailure()) return;  // not connected: nothing to show
    Json::Value answer;
    answer["ret"] = 0;
    answer["new_guide_value"] = kGuideFinished;
    // Scripted before showGame(), since the root asks for the value while it is being entered.
    script(gameserver::kQuery, gameserver::kinds::query("query_new_guide_value"), answer);
    GameLayer* game = showGame();
    ASSERT_EQ(root()->getCurrLayer(), game);
}

GameLayer* ScriptedServerTest::showGame() {
    lumen::RefPtr<ReplyProbe> ear = probe();
    // Registered before the root is made, so that the reply to its in-battle query cannot come
    // before the probe listens.
    ear->listen(QueryActionManage::shareManager(), KIND_KEY(QUERY_ROLE_IN_BATTLE));
    GameLayer* game = GameLayer::create();
    root()->replayerLayer(game);
    EXPECT_TRUE(ear->waitFor(1).has_value()) << "the in-game root's in-battle query was not answered";
    // What follows from the answer (the guide value, the task list) is
    // answered too, so that a test's own requests are the next the server sees.
    EXPECT_TRUE(settle()) << "the in-game root's entry requests were not answered";
    return game;
}

void ScriptedServerTest::leaveBattle() {
    GameLayer* game = GameLayer::shareScene();
    if (game == nullptr) return;
    bool shown = false;
    // The search runs to its end before the swap, because swapping the page changes the children
    // walked here. With no root or no battle page nothing happens, so a test may call this
    // whatever it opened.
    for (lumen::Node* child : game->children()) shown = shown || dynamic_cast<BattlefieldSceneLayer*>(child) != nullptr;
    if (shown) game->replayerLayerForNoAnimition(lumen::Layer::create());
}

// Needs a live in-game root and sees only its direct children. A popup without a drop list is
// reported with 0 rather than left out, so the length of the result is the number of popups open
// there.
std::vector<std::pair<int, size_t>> ScriptedServerTest::rewardPopups() {
    std::vector<std::pair<int, size_t>> out;
    for (lumen::Node* child : GameLayer::shareScene()->children()) {
        if (auto* popup = dynamic_cast<DropShowViewLayer*>(child)) {
            lumen::Array* drops = popup->get_drop_object_list();
            out.emplace_back(child->z(), drops != nullptr ? drops->count() : 0);
        }
    }
    return out;
}
