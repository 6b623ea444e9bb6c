// The three envelopes of the game-server protocol: request texts as the
// parameter classes write them, and replies and pushes as the client reads
// them.
#include <json/value.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "MsgObject/BaseProcessData.h"
#include "MsgObject/BaseReusltData.h"
#include "MsgObject/PushData.h"
#include "Protocol/ActionParams.h"
#include "Protocol/QueryParams.h"
#include "Util/MD5.h"
#include "Util/NodexJson.h"
#include "engine/base/Array.h"
#include "engine/base/Integer.h"
#include "support/EngineTest.h"

namespace {

// The request text without its trailing newline.
std::string text(BaseMsgObject* message) {
    std::string out = message->toJson();
    if (!out.empty() && out.back() == '\n') out.pop_back();
    return out;
}

// Texts that hold JSON compare by value (the bridge indents what it writes).
::testing::AssertionResult sameJson(const std::string& actual, const std::string& expected) {
    Json::Value a;
    Json::Value b;
    bool parsed = NodexJson::parse(actual, a) && NodexJson::parse(expected, b);
    if (parsed ? a == b : actual == expected) return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << "\n  actual: " << actual << "\n  expected: " << expected;
}

}  // namespace

class EnvelopeTest : public EngineTest {};

TEST_F(EnvelopeTest, ResultDataIsTheHighestSortingMemberButRet) {
    struct Case {
        const char* reply;
        int ret;
        std::string data;
    };
    const Case cases[] = {
        {R"({"action_type": 14, "data": {"ret": 0, "game_card": [1, 2]}})", 0, "[1, 2]"},
        {R"({"data": {"ret": 0, "a": {"x": 1}, "b": [3]}})", 0, "[3]"},
        {R"({"data": {"b": [3], "ret": 0, "a": {}}})", 0, "[3]"},  // order on the wire does not matter
        {R"({"data": {"ret": 12}})", 12, ""},
        {R"({"data": {"ret": "0", "z": "word"}})", 0, "word"},  // a text ret reads 0
        // A number or boolean payload gives the whole "data" text.
        {R"({"data": {"ret": 0, "count": 5}})", 0, R"({"ret": 0, "count": 5})"},
        {R"({"data": {"ret": 0, "done": true, "a": [1]}})", 0, R"({"ret": 0, "done": true, "a": [1]})"},
        {R"({"action_type": 3})", 0, ""},  // no "data"
        {"not json", 0, ""},
    };
    // Listing the members of a "data" that is not an object: a check line
    // for each of the last two.
    log_.expectCheck("NodexJson.cpp", "jsonParserAllKey", 2);
    for (const auto& c : cases) {
        SCOPED_TRACE(c.reply);
        BaseReusltData* result = BaseReusltData::create(c.reply);
        EXPECT_EQ(result->get_reuslt_ret(), c.ret);
        EXPECT_TRUE(sameJson(result->get_reuslt_data(), c.data));
        EXPECT_EQ(result->get_reuslt_data_object(), nullptr);
    }
    BaseReusltData* result = BaseReusltData::create(R"({"params": {"id": 4}, "data": {"ret": 0}})");
    EXPECT_EQ(NodexJson::parsetToKeyInt(result->get_reuslt_param(), "id"), 4);
    EXPECT_EQ(NodexJson::parsetToKeyInt(result->get_reuslt_all_data(), "ret"), 0);
}

TEST_F(EnvelopeTest, RepliesAndPushes) {
    BaseProcessData* reply = BaseProcessData::create_json(R"({"action_type": 9, "data": {"ret": 3, "list_card": {}}})");
    EXPECT_EQ(reply->get_process_action_type(), 9);
    EXPECT_EQ(reply->get_prrocess_reuslt()->get_reuslt_ret(), 3);
    EXPECT_TRUE(sameJson(NodexJson::parserToKey(reply->get_process_data(), "list_card"), "{}"));
    log_.expectCheck("NodexJson.cpp", "jsonParserAllKey", 2);  // the two replies without "data"
    EXPECT_EQ(BaseProcessData::create_json(R"({"action_type": "9"})")->get_process_action_type(), 0);
    EXPECT_EQ(BaseProcessData::create_json("[]")->get_process_action_type(), 0);

    log_.clear();
    PushData* push = PushData::createWithJson(R"({"action_type": 6, "data": {"n_n": 2}})");
    EXPECT_EQ(push->get_ret_type(), 6);
    EXPECT_EQ(NodexJson::parsetToKeyInt(push->get_ret_data(), "n_n"), 2);
    EXPECT_TRUE(log_.contains(R"({"action_type": 6, "data": {"n_n": 2}})"));
}

// The endpoints read a reply parsed once; what they make of it is what
// reading its text makes: the same numbers, texts and log lines, and the
// payload as its text parses.
TEST_F(EnvelopeTest, AParsedReplyReadsAsItsText) {
    struct Reading {
        int type = 0;
        int ret = 0;
        std::string data, params, allData, processData;
        std::vector<std::string> log;
        Json::Value payload;
    };
    auto reading = [this](const std::function<BaseProcessData*()>& make) {
        log_.clear();
        BaseProcessData* reply = make();
        BaseReusltData* result = reply->get_prrocess_reuslt();
        Reading r;
        for (const auto& record : log_.records()) r.log.push_back(record.text);
        r.type = reply->get_process_action_type();
        r.ret = result->get_reuslt_ret();
        r.data = result->get_reuslt_data();
        r.params = result->get_reuslt_param();
        r.allData = result->get_reuslt_all_data();
        r.processData = reply->get_process_data();
        r.payload = result->get_reuslt_data_value();
        Json::Value fromText;
        NodexJson::parse(r.data, fromText);
        EXPECT_EQ(r.payload, fromText);
        return r;
    };
    const char* replies[] = {
        R"({"action_type": 14, "params": {"id_array": [5]}, "data": {"ret": 0, "list": [{"game_card": {"0": 5}}]}})",
        R"({"action_type": 9, "data": {"ret": 3, "game_role": {"9": 1}, "list_card": {"_del": [7]}}})",
        R"({"data": {"ret": 0, "count": 5, "a": [1]}})",  // a number payload: the whole "data", logged
        R"({"action_type": "9", "params": 4, "data": {"ret": "0", "z": "word"}})",
        R"({"data": {"ret": 0, "list": "[{\"game_card\": {\"0\": 6}}]"}})",  // a payload given as text
        R"({"data": {"ret": 12}})",
        R"({"action_type": 3, "data": 5})",
    };
    for (const char* text : replies) {
        SCOPED_TRACE(text);
        Reading fromText = reading([text] { return BaseProcessData::create_json(text); });
        auto parsed = std::make_shared<Json::Value>();
        ASSERT_TRUE(NodexJson::parse(text, *parsed));
        Reading fromValue = reading([&] { return BaseProcessData::create(parsed, text); });
        EXPECT_EQ(fromValue.type, fromText.type);
        EXPECT_EQ(fromValue.ret, fromText.ret);
        EXPECT_EQ(fromValue.data, fromText.data);
        EXPECT_EQ(fromValue.params, fromText.params);
        EXPECT_EQ(fromValue.allData, fromText.allData);
        EXPECT_EQ(fromValue.processData, fromText.processData);
        EXPECT_EQ(fromValue.log, fromText.log);
        EXPECT_EQ(fromValue.payload, fromText.payload);
    }

    // A payload set afterwards is the one read.
    auto parsed = std::make_shared<Json::Value>();
    NodexJson::parse(replies[0], *parsed);
    BaseReusltData* result = BaseReusltData::create(parsed, replies[0]);
    ASSERT_TRUE(result->get_reuslt_data_value().isArray());
    result->set_reuslt_data(R"({"x": 1})");
    EXPECT_EQ(result->get_reuslt_data_value()["x"].asInt(), 1);
}

TEST_F(EnvelopeTest, RequestTexts) {
    EXPECT_EQ(text(upgrade_card_level_paramObject::create(12, 500)),
              R"({"action_type":9,"params":{"add_exp":500,"card_id":12}})");
    // A kind without parameters still sends an object.
    EXPECT_EQ(text(add_stamina_paramObject::create()), R"({"action_type":42,"params":{}})");
    EXPECT_EQ(text(test_paramObject::create()), R"({"action_type":1,"params":{}})");
    // Texts stay texts; lists are the caller's array (an empty one follows
    // the bridge: null).
    EXPECT_EQ(text(relation_query_role_role_by_name_paramObject::create("Ann \"A\"")),
              R"({"action_type":39,"params":{"name":"Ann \"A\""}})");
    lumen::Array* ids = lumen::Array::create();
    ids->append(lumen::Integer::create(7));
    ids->append(lumen::Integer::create(9));
    EXPECT_EQ(text(role_card_list_ids_paramObject::create(ids)), R"({"action_type":14,"params":{"id_array":[7,9]}})");
    EXPECT_EQ(text(sell_card_to_system_paramObject::create(lumen::Array::create())),
              R"({"action_type":12,"params":{"card_id_array":null}})");
    // The numbers a few kinds are sent with.
    EXPECT_EQ(take_card_paramObject::create(3)->getMsgType(), 44);
    EXPECT_EQ(battle_begin_launch_skill_paramObject::create(3)->getMsgType(), 101);
    EXPECT_EQ(equip_in_card_paramObject::create(3)->getMsgType(), 18);
    EXPECT_EQ(text(battle_launch_battle_paramObject::create(2, 10101, 55, 0, 0)),
              R"({"action_type":100,"params":{"battle_target":10101,"battle_type":2,"invide_account_id":55,)"
              R"("rob_tp":0,"role_rob":0}})");
}

TEST_F(EnvelopeTest, RequestsBuiltByType) {
    struct Case {
        BaseMsgObject* message;
        const char* text;
    };
    const Case cases[] = {
        {road_to_victory_paramObject::create(1), R"({"action_type":55,"params":{}})"},
        {road_to_victory_paramObject::create(2), R"({"action_type":52,"params":{}})"},
        {road_to_victory_paramObject::create(3), R"({"action_type":53,"params":{}})"},
        {road_to_victory_paramObject::create(4), R"({"action_type":-1})"},
        {world_boss_paramObject::create(1), R"({"action_type":47,"params":{}})"},
        {world_boss_paramObject::create(2, 8), R"({"action_type":53,"params":{"id":8}})"},
        {world_boss_paramObject::create(0), R"({"action_type":-1})"},
        {world_boss_rank_paramObject::create(1, 8), R"({"action_type":48,"params":{"id":8}})"},
        {world_boss_rank_paramObject::create(2, 8), R"({"action_type":49,"params":{"id":8}})"},
        {world_boss_rank_paramObject::create(3, 8), R"({"action_type":-1})"},
    };
    for (const auto& c : cases) EXPECT_EQ(text(c.message), c.text);
}

TEST_F(EnvelopeTest, TheLoginSendsOnlyTheDigestOfThePassword) {
    std::string request = text(login_paramObject::create("player1", "secret", 2, "ticket-1"));
    EXPECT_EQ(request, R"({"action_type":1,"params":{"account_name":"player1","l_k":"ticket-1","pwd":")" +
                           MD5::hex("secret") + R"(","type":2}})");
    EXPECT_EQ(request.find("secret"), std::string::npos);
    // An empty password still sends the digest of the empty text.
    std::string empty = text(login_paramObject::create("player1", "", 2, ""));
    EXPECT_NE(empty.find(R"("pwd":"d41d8cd98f00b204e9800998ecf8427e")"), std::string::npos);
}
