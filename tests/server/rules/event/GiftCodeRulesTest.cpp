// Gift codes on the bundled server, over loopback: the codes the store
// keeps, redeemed once an account for their drop rows as they stand, and
// what the server's code file may hold.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "server/OtherRole.h"
#include "server/base/ServerCodes.h"
#include "server/rules/event/GiftCodeFile.h"
#include "server/rules/task/TaskTesting.h"

using namespace gameserver;
using namespace tasktesting;

namespace {

// Redeems codes through the server's action and judges each attempt by three things: the reply,
// the role as stored and the list of codes in the store. The fixture puts two known codes in the
// store before each test, going through the server's thread to reach the world directly, while the
// redeeming itself takes the client's way. A refusal is checked by comparing the stored role
// before and after, so a half-given award would show. The code file is tested apart, with the
// tables alone and no server.
constexpr int kRedeem = kinds::action("active_gift_code");
constexpr const char* kCode = "100200300400";
// 1000 gold and a coin bag (item 32); a card (10034).
const std::vector<int> kCodeRows = {205, 206};
// Its single drop row gives a card, which needs room in the bag; the gold and the item of kCode do
// not test that.
constexpr const char* kCardCode = "7";

class GiftCodeRulesTest : public TaskRulesFixture {
protected:
    void SetUp() override {
        // The base fixture goes first: the store is reached through the server it sets up.
        TaskRulesFixture::SetUp();
        ASSERT_TRUE(store([](Store& kept) { return kept.replaceGiftCodes(codes()); }));
    }
    static std::vector<Store::GiftCode> codes() { return {{kCode, kCodeRows}, {kCardCode, {16}}}; }
    bool store(const std::function<bool(Store&)>& use) {
        // The lambda borrows `use` by reference, so onWorld has to finish with it before
        // returning.
        return server.thread().onWorld([&use](GameWorld& world) { return use(world.store()); });
    }
    std::vector<Store::GiftCode> keptCodes() {
        std::vector<Store::GiftCode> kept;
        EXPECT_TRUE(store([&kept](Store& s) {
            kept = s.giftCodes();
            return true;
        }));
        return kept;
    }
    static Json::Value code(const std::string& text) {
        Json::Value params(Json::objectValue);
        params["str"] = text;
        return params;
    }
    // Sums over all stacks of the type, so a bag that joins an old stack and one that starts a new
    // stack both raise the count by one.
    int itemCount(int type) {
        int count = 0;
        server.peek([&](const RoleState& role) {
            for (const auto& [id, stack] : role.items.records())
                if (stack[keys::stack::kType] == type) count += stack[keys::stack::kCount].asInt();
        });
        return count;
    }
};

}  // namespace

TEST_F(GiftCodeRulesTest, ACodeGivesItsRowsOnceAnAccountAndSurvivesARestart) {
    const int gold = server.role()[keys::role::kGold].asInt();
    const int bags = itemCount(32);
    const Json::Value reply = server.action(kRedeem, code(kCode));
    ASSERT_EQ(reply["ret"], kRetOk);
    EXPECT_EQ(reply[keys::reply::kDrops], parsed("[205, 206]"));
    EXPECT_EQ(reply[keys::member::kRole][keys::role::kGold], gold + 1000);
    EXPECT_TRUE(reply.isMember(keys::changes::kItems)) << reply;
    EXPECT_EQ(itemCount(32), bags + 1);

    // Taken after the first redeeming, so it holds the award and the later refusals must leave
    // exactly this.
    const Json::Value kept = stored();
    EXPECT_EQ(server.action(kRedeem, code(kCode)), parsed(R"({"ret": 100026})"));
    EXPECT_EQ(stored(), kept);
    // The refusal after the restart shows that the redeemed mark is stored and not just held in
    // the running server's memory.
    server.restart();
    ASSERT_EQ(server.login(kTicket), 0);
    EXPECT_EQ(server.action(kRedeem, code(kCode))["ret"], kRetAwardTaken);
    EXPECT_EQ(stored(), kept);

    // Another account redeems the same code for itself.
    OtherRole ann(server.thread(), "ann", "Ann");
    ASSERT_TRUE(ann.ok());
    const int annGold = ann.role()[keys::role::kGold].asInt();
    const Json::Value hers = ann.action(kRedeem, code(kCode));
    ASSERT_EQ(hers["ret"], kRetOk);
    EXPECT_EQ(hers[keys::reply::kDrops], parsed("[205, 206]"));
    EXPECT_EQ(ann.role()[keys::role::kGold], annGold + 1000);
    // Ann's redeeming wrote nothing to the first account's role.
    EXPECT_EQ(stored(), kept);
}

TEST_F(GiftCodeRulesTest, CodesThatAreNoneOfTheStoresChangeNothing) {
    struct Case {
        const char* name;
        Json::Value params;
        int ret;
    };
    // The length is judged before the lookup: 32 ones are a valid text that matches no code, 33
    // are a parameter error. The known code has 12 bytes, so one space makes 13 and a failed
    // lookup, which also shows that codes are not trimmed, while 21 spaces make 33 and a parameter
    // error. The number has the right digits but is not text.
    const Case cases[] = {
        {"a quoted condition", code("1' OR '1'='1"), kRetNoSuchObject},
        {"a statement after a quote", code("'; DELETE FROM gift_codes; --"), kRetNoSuchObject},
        {"a pattern", code("%"), kRetNoSuchObject},
        {"a known code with a space", code(std::string(kCode) + " "), kRetNoSuchObject},
        {"32 bytes", code(std::string(32, '1')), kRetNoSuchObject},
        {"33 bytes", code(std::string(32, '1') + "2"), kRetParamError},
        {"a known code past 32 bytes", code(std::string(kCode) + std::string(21, ' ')), kRetParamError},
        {"empty", code(""), kRetParamError},
        {"no code", Json::Value(Json::objectValue), kRetParamError},
        {"a number", parsed(R"({"str": 100200300400})"), kRetParamError},
    };
    const Json::Value kept = stored();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Compares the whole reply, so a refusal carries nothing besides its code.
        EXPECT_EQ(server.action(kRedeem, c.params), parsed("{\"ret\": " + std::to_string(c.ret) + "}"));
    }
    EXPECT_EQ(stored(), kept);
    // The quoted texts were taken as plain values: both codes are still in the store, in their
    // order and with their rows.
    EXPECT_EQ(keptCodes(), codes());
    // The code is still there to redeem.
    EXPECT_EQ(server.action(kRedeem, code(kCode))["ret"], kRetOk);
}

TEST_F(GiftCodeRulesTest, ACardThatDoesNotFitTheBagLeavesTheCodeToRedeemLater) {
    size_t cards = 0;
    server.peek([&cards](const RoleState& role) { cards = role.cards.size(); });
    // With the limit set to the number of cards held, the bag is exactly full and a single further
    // card does not fit.
    ASSERT_TRUE(server.thread().edit(kTicket, [cards](RoleEdit& edit) {
        edit.state().detail.set(keys::detail::kMaxCards, static_cast<int>(cards));
    }));
    const Json::Value kept = stored();
    EXPECT_EQ(server.action(kRedeem, code(kCardCode))["ret"], kRetBagFull);
    EXPECT_EQ(stored(), kept);

    // One more place is just enough. Success here means that the refusal above did not mark the
    // code as redeemed.
    ASSERT_TRUE(server.thread().edit(kTicket, [cards](RoleEdit& edit) {
        edit.state().detail.set(keys::detail::kMaxCards, static_cast<int>(cards) + 1);
    }));
    const Json::Value reply = server.action(kRedeem, code(kCardCode));
    ASSERT_EQ(reply["ret"], kRetOk);
    EXPECT_EQ(reply[keys::reply::kDrops], parsed("[16]"));
    server.peek([cards](const RoleState& role) { EXPECT_EQ(role.cards.size(), cards + 1); });
}

TEST(GiftCodeFileTest, TheFileNamesCodesOfDropRowsOrIsRefusedWhole) {
    GameTables tables;
    std::string error;
    ASSERT_TRUE(tables.load(GameTables::defaultDir(), error)) << error;

    std::vector<Store::GiftCode> codes;
    // A row may be named twice in one code and is kept twice, and a code of exactly 32 bytes is
    // still accepted.
    ASSERT_TRUE(GiftCodeFile::read(R"({"gift_codes": [{"code": "888", "drops": [205, 205, 16]},
        {"code": "12345678901234567890123456789012", "drops": [1]}]})",
                                   tables, codes, error))
        << error;
    const std::vector<Store::GiftCode> expected = {{"888", {205, 205, 16}}, {"12345678901234567890123456789012", {1}}};
    EXPECT_EQ(codes, expected);

    struct Case {
        const char* text;
        const char* error;
    };
    // Each error is a part of the expected message, as the whole may name more. Entries are
    // counted from 1, and an unknown member is refused at the top level as well as inside a code.
    const Case cases[] = {
        {R"([])", "is not a JSON object"},
        {R"({"gift_codes": [], "more": 1})", "is not a JSON object"},
        {R"({"gift_codes": [{"code": "", "drops": [1]}]})", "gift code 1: code \"\" is not 1 to 32 bytes"},
        {R"({"gift_codes": [{"code": "123456789012345678901234567890123", "drops": [1]}]})", "is not 1 to 32 bytes"},
        {R"({"gift_codes": [{"code": 5, "drops": [1]}]})", "needs a text \"code\""},
        {R"({"gift_codes": [{"code": "5", "drops": []}]})", "needs a list of drops"},
        {R"({"gift_codes": [{"code": "5", "drops": [999999999]}]})", "not a drop_object row"},
        {R"({"gift_codes": [{"code": "5", "drops": ["205"]}]})", "not a drop_object row"},
        {R"({"gift_codes": [{"code": "5", "drops": [1], "once": true}]})", "is not an object of"},
        {R"({"gift_codes": [{"code": "5", "drops": [1]}, {"code": "5", "drops": [2]}]})",
         "gift code \"5\" is given twice"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        // Starts from a good list to show that a refused file leaves the caller's codes alone. In
        // the last case the first entry is valid by itself, so storing entries while reading would
        // be caught here.
        std::vector<Store::GiftCode> kept = expected;
        // Cleared so that a message left by the case before cannot satisfy the search.
        error.clear();
        EXPECT_FALSE(GiftCodeFile::read(c.text, tables, kept, error));
        EXPECT_NE(error.find(c.error), std::string::npos) << error;
        EXPECT_EQ(kept, expected);
    }

    // The demo's sample codes stay with the server, and read.
    ASSERT_TRUE(GiftCodeFile::load(GAME_RESOURCES_DIR "/../server/demo-gift-codes.json", tables, codes, error))
        << error;
    EXPECT_FALSE(codes.empty());
}
