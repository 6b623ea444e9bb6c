#include <algorithm>
#include <deque>
#include <iterator>
#include <memory>
#include <ostream>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "GameLayer.h"
#include "LoginScene/LoadingNetMsgLayer.h"
#include "MainScene.h"
#include "NotificationNames.h"
#include "Protocol/KindMacros.h"
#include "Protocol/QueryActionManage.h"
#include "Util/VisibleRect.h"
#include "WarScene/BattlefieldSceneLayer.h"
#include "engine/core/Engine.h"
#include "engine/scene/Label.h"
#include "server/rules/KindNumbers.h"
#include "server/store/RecordKeys.h"
#include "support/ScriptedServerTest.h"

namespace {

using gameserver::kQuery;
using gameserver::kinds::query;

constexpr int kItems = query("role_item_list");
constexpr int kRole = query("role_info");
constexpr int kCardIds = query("role_card_list");
constexpr int kTeam = query("card_team_list");
constexpr int kDetail = query("role_detail");
constexpr int kEquipIds = query("equip_id_array");
constexpr int kCardsById = query("role_card_list_ids");
constexpr int kEquipById = query("equip_list_in_array");
constexpr int kInBattle = query("role_in_battle");

// The six loading queries, in the order the screen sends them, with their reply keys.
const int kLoadingKinds[] = {kItems, kRole, kCardIds, kTeam, kDetail, kEquipIds};
const char* const kLoadingKeys[] = {KIND_KEY(QUERY_ROLE_ITEM_LIST), KIND_KEY(QUERY_ROLE_INFO),
                                    KIND_KEY(QUERY_ROLE_CARD_LIST), KIND_KEY(QUERY_CARD_TEAM_LIST),
                                    KIND_KEY(QUERY_ROLE_DETAIL),    KIND_KEY(QUERY_EQUIP_ID_ARRAY)};

// `count` ids from `first` down: an order that no sort gives back.
Json::Value idsFrom(int first, int count) {
    Json::Value ids(Json::arrayValue);
    for (int i = 0; i < count; ++i) ids.append(first - i);
    return ids;
}

// The ids in consecutive batches of `size` elements at most.
std::vector<Json::Value> batchesOf(const Json::Value& ids, unsigned size) {
    std::vector<Json::Value> batches;
    for (Json::ArrayIndex i = 0; i < ids.size(); ++i) {
        if (i % size == 0) batches.emplace_back(Json::arrayValue);
        batches.back().append(ids[i]);
    }
    return batches;
}

}  // namespace

// The loading screen made the current screen over a game connected to the
// test-mode server, whose answers a test scripts.
class LoadingNetMsgLayerTest : public ScriptedServerTest {
protected:
    static constexpr int kFirstCard = 5025;
    static constexpr int kFirstPiece = 9012;

    // The card-list and equipment-id queries answer with these ids.
    void scriptIds(const Json::Value& cards, const Json::Value& equipment) {
        script(kQuery, kCardIds, listReply(cards));
        script(kQuery, kEquipIds, listReply(equipment));
    }
    static Json::Value listReply(const Json::Value& ids) {
        Json::Value data = json(kOk);
        data[gameserver::keys::reply::kList] = ids;
        return data;
    }
    // The card-details requests are answered in turn with these "data";
    // those that come after stay unanswered.
    void answerCardBatches(const std::vector<const char*>& answers) {
        script(kQuery, kCardsById, json(kOk));  // any silence of an earlier script ends
        auto left = std::make_shared<std::deque<Json::Value>>();
        for (const char* answer : answers) left->push_back(json(answer));
        if (left->empty()) {
            server_.scriptNoReply(kQuery, kCardsById);
            return;
        }
        // Runs on the server's thread, one request after the other: the
        // last answer silences the kind before the next request is read.
        server_.handlers().add(kQuery, kCardsById, [this, left](const Json::Value&, gameserver::ConnectionState&) {
            Json::Value data = left->front();
            left->pop_front();
            if (left->empty()) server_.scriptNoReply(kQuery, kCardsById);
            return data;
        });
    }

    // A probe on the six loading replies.
    lumen::RefPtr<ReplyProbe> loadingProbe() {
        lumen::RefPtr<ReplyProbe> ear = probe();
        for (const char* key : kLoadingKeys) ear->listen(QueryActionManage::shareManager(), key);
        return ear;
    }
    LoadingNetMsgLayer* enterLoading() {
        LoadingNetMsgLayer* layer = LoadingNetMsgLayer::create();
        EXPECT_NE(layer, nullptr);
        root()->replayerLayer(layer);
        return layer;
    }
    bool gameShown() {
        return pumpNetworkUntil([this] { return dynamic_cast<GameLayer*>(root()->getCurrLayer()) != nullptr; });
    }
    // The id arrays of the requests of that kind among `requests`, in order.
    static std::vector<Json::Value> idArraysOf(const std::vector<Received>& requests, int kind) {
        std::vector<Json::Value> arrays;
        for (const Received& request : requests) {
            if (request.json["action_type"].asInt() == kind) arrays.push_back(request.json["params"]["id_array"]);
        }
        return arrays;
    }
};

// --- the details asked for by id, in batches of ten

struct BatchCase {
    const char* name;
    int cards;
    int equipment;
    bool queriesFail;  // the four loading queries that carry no id list answer with an error
};

void PrintTo(const BatchCase& c, std::ostream* out) { *out << c.name; }

class LoadingBatchesTest : public LoadingNetMsgLayerTest, public testing::WithParamInterface<BatchCase> {};

TEST_P(LoadingBatchesTest, AsksTheSixQueriesThenTheDetailsTenIdsARequestInListOrder) {
    const BatchCase& c = GetParam();
    const Json::Value cards = idsFrom(kFirstCard, c.cards);
    const Json::Value equipment = idsFrom(kFirstPiece, c.equipment);
    scriptIds(cards, equipment);
    for (int kind : {kItems, kRole, kTeam, kDetail}) script(kQuery, kind, json(c.queriesFail ? kFailed : kOk));

    const size_t from = server_.requests().size();
    enterLoading();
    ASSERT_TRUE(gameShown());
    const std::vector<Received> sent = sentSince(from);

    const std::vector<Json::Value> cardBatches = batchesOf(cards, LoadingNetMsgLayer::kBatchSize);
    const std::vector<Json::Value> equipBatches = batchesOf(equipment, LoadingNetMsgLayer::kBatchSize);
    EXPECT_EQ(idArraysOf(sent, kCardsById), cardBatches);
    EXPECT_EQ(idArraysOf(sent, kEquipById), equipBatches);

    // The six queries, the batches, and only then the in-game root's own
    // in-battle query: this screen asks none.
    std::vector<int> expected(std::begin(kLoadingKinds), std::end(kLoadingKinds));
    expected.insert(expected.end(), cardBatches.size(), kCardsById);
    expected.insert(expected.end(), equipBatches.size(), kEquipById);
    expected.push_back(kInBattle);
    std::vector<int> road;
    for (int kind : kindsOf(sent)) {
        if (std::find(expected.begin(), expected.end(), kind) != expected.end()) road.push_back(kind);
    }
    road.resize(std::min(road.size(), expected.size()));
    EXPECT_EQ(road, expected);
}

INSTANTIATE_TEST_SUITE_P(Lists, LoadingBatchesTest,
                         testing::Values(BatchCase{"TwentyFiveCardsGoAsTenTenAndFive", 25, 0, false},
                                         BatchCase{"TwentyCardsGoAsTwoFullBatches", 20, 0, false},
                                         BatchCase{"OneCardAndTwelvePiecesOfEquipment", 1, 12, false},
                                         BatchCase{"TenPiecesMakeOneBatch", 9, 10, false},
                                         BatchCase{"RepliesWithAnErrorCountAsWell", 3, 4, true},
                                         BatchCase{"NoCardGoesOnAtOnce", 0, 5, false},
                                         BatchCase{"NothingToAskFor", 0, 0, false}),
                         [](const testing::TestParamInfo<BatchCase>& info) { return info.param.name; });

// --- when the in-game root comes

enum class Answer { ok, failed };

struct AnswerCase {
    const char* name;
    std::vector<Answer> answers;  // of the three card batches, in turn; the rest stay out
    bool gameShown;
};

void PrintTo(const AnswerCase& c, std::ostream* out) { *out << c.name; }

class LoadingAnswersTest : public LoadingNetMsgLayerTest, public testing::WithParamInterface<AnswerCase> {};

TEST_P(LoadingAnswersTest, TheGameComesWithTheFirstGoodBatchOrOnceEveryBatchFailed) {
    const AnswerCase& c = GetParam();
    scriptIds(idsFrom(kFirstCard, 25), idsFrom(kFirstPiece, 0));
    std::vector<const char*> answers;
    for (Answer answer : c.answers) answers.push_back(answer == Answer::ok ? kOk : kFailed);
    answerCardBatches(answers);
    lumen::RefPtr<ReplyProbe> details = probe();
    details->listen(QueryActionManage::shareManager(), KIND_KEY(QUERY_ROLE_CARD_LIST_IDS));
    LoadingNetMsgLayer* loading = enterLoading();

    ASSERT_TRUE(details->waitFor(c.answers.size()).has_value());
    if (c.gameShown) {
        EXPECT_NE(dynamic_cast<GameLayer*>(root()->getCurrLayer()), nullptr);
    } else {
        EXPECT_EQ(root()->getCurrLayer(), loading);
    }
}

INSTANTIATE_TEST_SUITE_P(
    Batches, LoadingAnswersTest,
    testing::Values(AnswerCase{"TheFirstBatchAnsweredTwoStillOut", {Answer::ok}, true},
                    AnswerCase{"AFailedBatchThenAGoodOne", {Answer::failed, Answer::ok}, true},
                    AnswerCase{"EveryBatchFailed", {Answer::failed, Answer::failed, Answer::failed}, true},
                    AnswerCase{"TwoFailedOneStillOutWaits", {Answer::failed, Answer::failed}, false}),
    [](const testing::TestParamInfo<AnswerCase>& info) { return info.param.name; });

// --- while it shows, and when it goes

TEST_F(LoadingNetMsgLayerTest, ShowsLoadingAndARepeatedReplyAsksForNothingMore) {
    scriptIds(idsFrom(kFirstCard, 5), idsFrom(kFirstPiece, 3));
    answerCardBatches({});  // the screen stays, waiting for its batch
    lumen::RefPtr<ReplyProbe> ear = loadingProbe();
    const size_t from = server_.requests().size();
    LoadingNetMsgLayer* loading = enterLoading();

    auto* label = dynamic_cast<lumen::Label*>(loading->childByTag(LoadingNetMsgLayer::kLabelTag));
    ASSERT_NE(label, nullptr);
    EXPECT_EQ(label->getString(), "Loading...");
    EXPECT_EQ(label->fontSize(), 24);
    EXPECT_EQ(label->position(), VisibleRect::center());

    ASSERT_TRUE(ear->waitFor(std::size(kLoadingKeys)).has_value());
    EXPECT_EQ(kindsOf(sentSince(from)),
              (std::vector<int>{kItems, kRole, kCardIds, kTeam, kDetail, kEquipIds, kCardsById, kEquipById}));

    // A seventh reply (the item list again) is counted past six: no batch goes again.
    const size_t mark = server_.requests().size();
    QueryActionManage* queries = QueryActionManage::shareManager();
    ASSERT_TRUE(exchange(queries, KIND_KEY(QUERY_ROLE_ITEM_LIST), [queries] {
                    queries->query_send_logic_role_item_list();
                }).has_value());
    EXPECT_EQ(kindsOf(sentSince(mark)), std::vector<int>{kItems});
    EXPECT_EQ(root()->getCurrLayer(), loading);
}

TEST_F(LoadingNetMsgLayerTest, AScreenThatLeftHearsNothingMore) {
    scriptIds(idsFrom(kFirstCard, 5), idsFrom(kFirstPiece, 3));
    lumen::RefPtr<ReplyProbe> ear = loadingProbe();
    const size_t from = server_.requests().size();
    // Kept alive after it leaves, so that a registration it kept would be called.
    lumen::RefPtr<LoadingNetMsgLayer> loading = enterLoading();
    lumen::Layer* next = lumen::Layer::create();
    root()->replayerLayer(next);

    ASSERT_TRUE(ear->waitFor(std::size(kLoadingKeys)).has_value());
    lumen::Engine::current()->notifications().post(CARDLOGIC_QUERY_CARD_LIST_IDS_NOTIFICATION);
    QueryActionManage* queries = QueryActionManage::shareManager();
    ASSERT_TRUE(exchange(queries, KIND_KEY(QUERY_ROLE_IN_BATTLE), [queries] {
                    queries->query_send_logic_role_in_battle();
                }).has_value());

    EXPECT_EQ(kindsOf(sentSince(from)),
              (std::vector<int>{kItems, kRole, kCardIds, kTeam, kDetail, kEquipIds, kInBattle}));
    EXPECT_EQ(root()->getCurrLayer(), next);
}

TEST_F(LoadingNetMsgLayerTest, AnInBattleAnswerWhileItShowsOpensTheBattleOrTheGame) {
    struct Case {
        const char* name;
        const char* data;
        bool alert;
        int battle;      // the battle page shown (0: none)
        bool gameShown;  // the in-game root shown
    };
    const Case cases[] = {
        {"an error is told and the screen stays", kFailed, true, 0, false},
        {"a battle under way is shown", R"({"ret": 0, "battle_id": 7})", false, 7, false},
        {"no battle: the in-game root", R"({"ret": 0, "battle_id": 0})", false, 0, true},
    };
    QueryActionManage* queries = QueryActionManage::shareManager();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        scriptIds(idsFrom(kFirstCard, 5), idsFrom(kFirstPiece, 0));
        answerCardBatches({});  // the screen stays, waiting for its batch
        lumen::RefPtr<ReplyProbe> ear = loadingProbe();
        LoadingNetMsgLayer* loading = enterLoading();
        ASSERT_TRUE(ear->waitFor(std::size(kLoadingKeys)).has_value());
        const size_t alerts = alertTexts().size();

        script(kQuery, kInBattle, json(c.data));
        ASSERT_TRUE(exchange(queries, KIND_KEY(QUERY_ROLE_IN_BATTLE), [queries] {
                        queries->query_send_logic_role_in_battle();
                    }).has_value());

        if (c.alert) {
            EXPECT_EQ(alertTexts().size(), alerts + 1);
            EXPECT_EQ(alertTexts().back(), errorText());
        } else {
            // No new alert (the home page of the in-game root presses the
            // one an earlier case left on the screen).
            EXPECT_LE(alertTexts().size(), alerts);
        }
        auto* battle = dynamic_cast<BattlefieldSceneLayer*>(root()->getCurrLayer());
        EXPECT_EQ(battle != nullptr ? battle->get_battle_id() : 0, c.battle);
        EXPECT_EQ(dynamic_cast<GameLayer*>(root()->getCurrLayer()) != nullptr, c.gameShown);
        if (!c.gameShown && c.battle == 0) {
            EXPECT_EQ(root()->getCurrLayer(), loading);
        }
    }
}
