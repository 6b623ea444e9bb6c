/*
 * Runs requests through decoding and dispatching without any network and compares the JSON
 * replies. Request::decode turns a frame type, a number and a text into a request; the dispatcher
 * looks up the handler by frame type and kind, calls it with the params and the connection's
 * state, and wraps its data with the echoed kind and params. Whatever goes wrong on the way ends
 * in the same parameter error. answer() gives the reply as a JSON value, while answerText() gives
 * the text to be sent, which has to fit into a frame.
 */
#include <gtest/gtest.h>

#include <stdexcept>
#include <string>

#include "ServiceBaseLib/WireProtocol.h"
#include "server/JsonTesting.h"
#include "server/base/JsonText.h"
#include "server/base/ServerCodes.h"
#include "server/base/ServerLog.h"
#include "server/network/ConnectionState.h"
#include "server/network/HandlerRegistry.h"
#include "server/network/Request.h"
#include "server/network/RequestDispatcher.h"

using namespace gameserver;

namespace {
// Registers one well-behaved kind, 9, for both frame types, and kinds 50 to 53 as actions whose
// handlers each break the contract in a different way.
class ServerDispatchTest : public ::testing::Test {
protected:
    void SetUp() override {
        // Many of these tests provoke errors on purpose, so the log is silenced and turned on
        // again in TearDown.
        ServerLog::setQuiet(true);
        handlers.add(kAction, 9, [](const Json::Value& params, ConnectionState& state) {
            Json::Value data(Json::objectValue);
            data["ret"] = kRetOk;
            // Missing add_exp reads as null, which converts to 0, so such a request succeeds with
            // exp 1.
            data["exp"] = params["add_exp"].asInt() + 1;  // throws on a text
            data["connection"] = static_cast<Json::Int64>(state.connectionId());
            return data;
        });
        handlers.add(kQuery, 9, [](const Json::Value&, ConnectionState&) { return parsed(R"({"ret":0,"q":1})"); });
        // Registered as an action alone, so a query of kind 50 also serves to show that a kind is
        // not looked up under the other frame type.
        handlers.add(kAction, 50,
                     [](const Json::Value&, ConnectionState&) -> Json::Value { throw std::runtime_error("broken"); });
        // The next three return without throwing, but the data lacks a numeric "ret" or is no
        // object at all. The dispatcher has to check the result as well as catch exceptions.
        handlers.add(kAction, 51, [](const Json::Value&, ConnectionState&) { return parsed(R"({"ok":1})"); });
        handlers.add(kAction, 52, [](const Json::Value&, ConnectionState&) { return parsed(R"({"ret":"0"})"); });
        handlers.add(kAction, 53, [](const Json::Value&, ConnectionState&) { return Json::Value(7); });
    }
    void TearDown() override { ServerLog::setQuiet(false); }

    Json::Value answer(uint32_t type, const std::string& text) {
        // The fixed number 1 does not matter, because the number is not part of the JSON reply.
        return dispatcher.answer(Request::decode(type, 1, text), state);
    }

    HandlerRegistry handlers;
    // Built from the registry, so it must be declared after it. Handlers added later, in SetUp or
    // in a test, are still found.
    RequestDispatcher dispatcher{handlers};
    // The id 42 comes back as "connection" in the data of kind 9, which shows that the handler got
    // this very state.
    ConnectionState state{42};
};
}  // namespace

TEST_F(ServerDispatchTest, AKindIsAnsweredByTheHandlerOfItsFrameType) {
    // card_id is not used by the handler but still appears in the reply, since the params are
    // echoed whole. exp is 500 + 1.
    Json::Value reply = answer(kAction, R"({"action_type":9,"params":{"add_exp":500,"card_id":12}})");
    EXPECT_EQ(reply, parsed(R"({"action_type":9,"params":{"add_exp":500,"card_id":12},
                               "data":{"ret":0,"exp":501,"connection":42}})"));
    EXPECT_EQ(answer(kQuery, R"({"action_type":9,"params":{}})"),
              parsed(R"({"action_type":9,"params":{},"data":{"ret":0,"q":1}})"));
    // The game ends its texts with a line break.
    EXPECT_EQ(answer(kQuery, "{\"action_type\":9,\"params\":{}}\n"),
              parsed(R"({"action_type":9,"params":{},"data":{"ret":0,"q":1}})"));
    // A request without "params" is taken as one with empty params.
    EXPECT_EQ(answer(kQuery, R"({"action_type":9})"),
              parsed(R"({"action_type":9,"params":{},"data":{"ret":0,"q":1}})"));
}

// The reply keeps whatever could be read: the kind becomes 0 if it is missing or no proper int,
// and the params become {} if the text could not be parsed.
TEST_F(ServerDispatchTest, WhatCannotBeAnsweredIsAParameterError) {
    struct Case {
        const char* name;
        uint32_t type;
        const char* request;
        const char* reply;
    };
    // 4294967305 is 2^32 + 9. Cut down to 32 bits it would be 9 and reach a real handler, so the
    // range has to be checked before the conversion.
    const Case cases[] = {
        {"unknown kind", kAction, R"({"action_type":77,"params":{"a":1}})",
         R"({"action_type":77,"params":{"a":1},"data":{"ret":100022}})"},
        {"kind known only as an action", kQuery, R"({"action_type":50,"params":{}})",
         R"({"action_type":50,"params":{},"data":{"ret":100022}})"},
        {"not JSON", kAction, R"({"action_type":9,)", R"({"action_type":0,"params":{},"data":{"ret":100022}})"},
        {"empty text", kAction, "", R"({"action_type":0,"params":{},"data":{"ret":100022}})"},
        {"trailing garbage", kAction, R"({"action_type":9,"params":{}} x)",
         R"({"action_type":0,"params":{},"data":{"ret":100022}})"},
        {"an array", kAction, "[9]", R"({"action_type":0,"params":{},"data":{"ret":100022}})"},
        {"no action_type", kAction, R"({"params":{"b":2}})",
         R"({"action_type":0,"params":{"b":2},"data":{"ret":100022}})"},
        {"action_type a text", kAction, R"({"action_type":"9","params":{}})",
         R"({"action_type":0,"params":{},"data":{"ret":100022}})"},
        {"action_type a fraction", kAction, R"({"action_type":9.5,"params":{}})",
         R"({"action_type":0,"params":{},"data":{"ret":100022}})"},
        {"action_type written as a float", kAction, R"({"action_type":9.0,"params":{}})",
         R"({"action_type":0,"params":{},"data":{"ret":100022}})"},
        {"action_type beyond an int", kAction, R"({"action_type":4294967305,"params":{}})",
         R"({"action_type":0,"params":{},"data":{"ret":100022}})"},
        {"params an array", kAction, R"({"action_type":9,"params":[1]})",
         R"({"action_type":9,"params":[1],"data":{"ret":100022}})"},
        {"params of the wrong type make the handler throw", kAction, R"({"action_type":9,"params":{"add_exp":"lots"}})",
         R"({"action_type":9,"params":{"add_exp":"lots"},"data":{"ret":100022}})"},
        {"handler throws", kAction, R"({"action_type":50,"params":{}})",
         R"({"action_type":50,"params":{},"data":{"ret":100022}})"},
        {"handler gives no ret", kAction, R"({"action_type":51,"params":{}})",
         R"({"action_type":51,"params":{},"data":{"ret":100022}})"},
        {"handler gives a text ret", kAction, R"({"action_type":52,"params":{}})",
         R"({"action_type":52,"params":{},"data":{"ret":100022}})"},
        {"handler gives no object", kAction, R"({"action_type":53,"params":{}})",
         R"({"action_type":53,"params":{},"data":{"ret":100022}})"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(answer(c.type, c.request), parsed(c.reply));
    }
}

TEST_F(ServerDispatchTest, ParamsThatAreNotUtf8TextAreRefusedUnreadAndNotEchoed) {
    // Counts the calls of the handler, as the reply alone would not show whether it ran on the
    // refused params before the error was given.
    int handled = 0;
    handlers.add(kAction, 62, [&handled](const Json::Value&, ConnectionState&) {
        ++handled;
        return parsed(R"({"ret":0})");
    });
    const char* const refused[] = {
        "{\"action_type\":62,\"params\":{\"note\":\"\xC0\x80\"}}",             // an overlong NUL
        "{\"action_type\":62,\"params\":{\"\xFF\":1}}",                        // in a member name
        "{\"action_type\":62,\"params\":{\"list\":[1,[\"a\xED\xA0\x80\"]]}}",  // a surrogate, deep down
        R"({"action_type":62,"params":{"t":"\udc00"}})",                       // an escape the parser lets by
        "{\"action_type\":62,\"params\":\"\xF4\x90\x80\x80\"}",                // params that are not an object
    };
    for (const char* request : refused) {
        SCOPED_TRACE(request);
        // Compares the text itself, since the reply must not carry any of the bad bytes. The
        // members stand in alphabetical order, as JsonCpp writes them. The kind stays 62, unlike
        // after a parse error, because it was readable.
        EXPECT_EQ(dispatcher.answerText(Request::decode(kAction, 1, request), state),
                  R"({"action_type":62,"data":{"ret":100022},"params":{}})");
    }
    EXPECT_EQ(handled, 0);

    // A surrogate pair escape is one character: well-formed.
    const Json::Value pair = answer(kAction, R"({"action_type":62,"params":{"t":"\ud83d\ude00"}})");
    EXPECT_EQ(pair["data"]["ret"], kRetOk);
    // The two halves give (0x3D << 10) + 0x200 + 0x10000 = 0x1F600, which takes these four bytes
    // in UTF-8. The echo holds the character and not the escape.
    EXPECT_EQ(pair["params"]["t"], "\xF0\x9F\x98\x80");
    EXPECT_EQ(handled, 1);
}

TEST_F(ServerDispatchTest, DeeplyNestedJsonIsRefusedNotRecursedInto) {
    // The brackets are balanced, so the text is valid JSON and its depth alone makes it fail. It
    // is refused as unparsable, with kind 0, and no handler sees it.
    const std::string deep = std::string(5000, '[') + std::string(5000, ']');
    const std::string request = R"({"action_type":9,"params":{"x":)" + deep + "}}";
    EXPECT_EQ(answer(kAction, request), parsed(R"({"action_type":0,"params":{},"data":{"ret":100022}})"));
}

TEST_F(ServerDispatchTest, AReplyTooLongForAFrameBecomesAParameterError) {
    handlers.add(kQuery, 60, [](const Json::Value&, ConnectionState&) {
        Json::Value data(Json::objectValue);
        data["ret"] = 0;
        // The list alone already takes up the whole payload, so with the JSON around it the reply
        // cannot fit, whatever is done with the params.
        data["list"] = std::string(wire::kPayloadMax, 'c');
        return data;
    });
    const std::string text =
        dispatcher.answerText(Request::decode(kQuery, 1, R"({"action_type":60,"params":{}})"), state);
    EXPECT_EQ(parsed(text), parsed(R"({"action_type":60,"params":{},"data":{"ret":100022}})"));

    // The longest request whose params, echoed beside the error, would not
    // fit either: the error goes without them.
    const std::string prefix = R"({"action_type":60,"params":{"p":")", suffix = R"("}})";
    // Padded to exactly kPayloadMax bytes. The error reply with these params would add
    // ,"data":{"ret":100022} to the same text, 22 bytes too many.
    const std::string longest = prefix + std::string(wire::kPayloadMax - prefix.size() - suffix.size(), 'p') + suffix;
    const std::string bare = dispatcher.answerText(Request::decode(kQuery, 1, longest), state);
    EXPECT_EQ(parsed(bare), parsed(R"({"action_type":60,"params":{},"data":{"ret":100022}})"));
}

// Leaving out the params is the first resort and no error: the client still gets its data with ret
// 0. The error comes only if the data do not fit even beside empty params.
TEST_F(ServerDispatchTest, ParamsThatWouldNotFitBesideTheDataAreNotEchoed) {
    // Kind 61 answers with data of exactly its room plus "over" bytes.
    handlers.add(kAction, 61, [](const Json::Value& params, ConnectionState& handled) {
        Json::Value data = parsed(R"({"ret":0,"fill":""})");
        // The room is asked for inside the handler, where it tells how many bytes the data may
        // take once everything but empty params is counted.
        const size_t wanted = handled.replyRoom() + params.get("over", 0).asUInt();
        // With an empty fill the data are 19 bytes long, so wanted - 19 letters bring them to
        // exactly the wanted size; the letter f needs no escaping that would add to it.
        data["fill"] = std::string(wanted - JsonText::write(data).size(), 'f');
        return data;
    });
    const std::string head = R"({"action_type":9,"params":{"pad":")", tail = R"("}})";
    const std::string padded = head + std::string(wire::kPayloadMax - head.size() - tail.size(), 'p') + tail;
    struct Case {
        const char* name;
        std::string request;
        size_t size;  // of the reply text; 0: whatever it is
        const char* params;
        int ret;
    };
    // For kind 61 the text around the data takes 38 bytes with empty params, so data that fill the
    // room give exactly kPayloadMax. One byte more turns into the error, which is short enough for
    // the params to be echoed again.
    const Case cases[] = {
        {"params that fill a frame, small data", padded, 0, "{}", kRetOk},
        {"data that fill the room", R"({"action_type":61,"params":{"over":0}})", wire::kPayloadMax, "{}", kRetOk},
        {"data one byte past the room", R"({"action_type":61,"params":{"over":1}})", 0, R"({"over":1})",
         kRetParamError},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const std::string text = dispatcher.answerText(Request::decode(kAction, 1, c.request), state);
        if (c.size != 0) {
            EXPECT_EQ(text.size(), c.size);
        }
        const Json::Value reply = parsed(text);
        EXPECT_EQ(reply["params"], parsed(c.params));
        EXPECT_EQ(reply["data"]["ret"], c.ret);
    }
    // Outside a request there is no limit.
    EXPECT_GT(state.replyRoom(), wire::kFrameMax);
}

TEST_F(ServerDispatchTest, TheLatestRegistrationOfAKindWins) {
    handlers.add(kAction, 9, [](const Json::Value&, ConnectionState&) { return parsed(R"({"ret":3})"); });
    EXPECT_EQ(answer(kAction, R"({"action_type":9,"params":{}})")["data"], parsed(R"({"ret":3})"));
    // Removing a kind does not bring back the handler it had replaced: the kind is unknown
    // afterwards, and a second removal reports that there was nothing to remove.
    EXPECT_TRUE(handlers.remove(kAction, 9));
    EXPECT_EQ(answer(kAction, R"({"action_type":9,"params":{}})")["data"]["ret"].asInt(), kRetParamError);
    EXPECT_FALSE(handlers.remove(kAction, 9));
}
