// The mail box: sending with its length rules, the pages of a role's
// mails, reading and deleting only the role's own.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "server/JsonTesting.h"
#include "server/base/JsonText.h"
#include "server/base/ServerCodes.h"
#include "server/base/ServerLog.h"
#include "server/rules/social/SocialRulesTest.h"

using namespace gameserver;
using namespace social;

namespace {

// `count` times the text.
std::string times(const std::string& text, int count) {
    std::string out;
    for (int k = 0; k < count; ++k) out += text;
    return out;
}

// The titles of a mail page, in the order sent.
std::vector<std::string> titles(const Json::Value& page) {
    // A reply without "mail_list" also gives an empty vector, because jsoncpp iterates a null
    // value as an empty one. An empty result alone does not tell an empty page from a refusal.
    std::vector<std::string> shown;
    for (const Json::Value& entry : page["mail_list"]) shown.push_back(entry["t"].asString());
    return shown;
}

// Adds Ann as the receiver of the player's mails, so each test can look at a mail from both ends.
class MailRulesTest : public SocialRulesTest {
protected:
    void SetUp() override {
        // The base creates the player and fills `me` first; Ann then joins the same server.
        SocialRulesTest::SetUp();
        ann = join("Ann");
    }
    // Declared in the derived class, so Ann is destroyed before the base's `server`, whose thread
    // she was joined with.
    std::unique_ptr<OtherRole> ann;
};

}  // namespace

// The table sits on both sides of each limit: 25 characters of title pass and 26 fail, 150 of text
// pass and 151 fail. Counting bytes would refuse the first case, whose title is 75 bytes long and
// whose text is 600.
TEST_F(MailRulesTest, TitlesAndTextsAreCountedInCharactersOfWellFormedText) {
    // "好" takes three bytes, "😀" four: the limits count characters.
    const struct {
        std::string title, text;
        int ret;
    } cases[] = {
        {times("好", 25), times("😀", 150), kRetOk},
        {times("a", 25), times("a", 150), kRetOk},
        {times("好", 26), "text", kRetParamError},
        {"title", times("好", 151), kRetParamError},
        {times("a", 26), "text", kRetParamError},
        {"", "text", kRetParamError},
        {"title", "", kRetParamError},
    };
    int sent = 0;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.title + " / " + c.text);
        EXPECT_EQ(server.action(kSendMail, mail(ann->id(), c.title, c.text))["ret"], c.ret);
        if (c.ret == kRetOk) ++sent;
        // Checked after each case, so a refused mail that was stored anyway shows up at once: the
        // two accepted cases bring the size to 1 and 2, and it stays 2 for the rest.
        EXPECT_EQ(ann->query(kMailList, params(1, 0))["mail_list"].size(), static_cast<unsigned>(sent));
    }

    // Both views are taken after the accepted mails, so the comparisons at the end cover only the
    // refusals that follow.
    const Json::Value before = view(*ann);
    const Json::Value mine = view(server);
    // Bytes that are no UTF-8, a receiver that is no other role, params of the wrong type.
    const std::string badTitle = "{\"action_type\":" + std::to_string(kSendMail) +
                                 ",\"params\":{\"id\":" + std::to_string(ann->id()) +
                                 ",\"t\":\"a\xff\xfe\",\"ct\":\"text\"}}";
    ServerLog::setQuiet(true);  // the server logs each refused text
    EXPECT_EQ(server.exchange(kAction, badTitle)["data"]["ret"], kRetParamError);
    // Here the body is plain ASCII: the doubled backslash sends a JSON escape for a low surrogate
    // with no high one before it. The bytes are valid and only the decoded character is not.
    const std::string loneHalf = "{\"action_type\":" + std::to_string(kSendMail) +
                                 ",\"params\":{\"id\":" + std::to_string(ann->id()) +
                                 ",\"t\":\"a\\udc00\",\"ct\":\"text\"}}";
    EXPECT_EQ(server.exchange(kAction, loneHalf)["data"]["ret"], kRetParamError);
    // The setting is static, so it would otherwise stay quiet for the tests that run later in this
    // process.
    ServerLog::setQuiet(false);
    EXPECT_EQ(server.action(kSendMail, mail(me, "self", "text"))["ret"], kRetParamError);
    EXPECT_EQ(server.action(kSendMail, mail(999999, "nobody", "text"))["ret"], kRetParamError);
    EXPECT_EQ(server.action(kSendMail, parsed(R"({"id":1,"t":5,"ct":"text"})"))["ret"], kRetParamError);
    EXPECT_EQ(view(*ann), before);
    EXPECT_EQ(view(server), mine);
}

TEST_F(MailRulesTest, ASentMailReachesItsReceiverWhole) {
    ASSERT_EQ(server.action(kSendMail, mail(ann->id(), "Hello", "How are you?"))["ret"], 0);
    EXPECT_EQ(server.query(kMailList, params(1, 0))["mail_list"].size(), 0u);  // not the sender's

    const Json::Value page = ann->query(kMailList, params(1, 0));
    ASSERT_EQ(page["mail_list"].size(), 1u);
    const Json::Value entry = page["mail_list"][0];
    // The id is copied from the reply, so it is the one value not pinned here. Comparing whole
    // objects also catches an extra member, such as the text, which belongs to the info reply
    // only.
    EXPECT_EQ(entry, parsed("{\"i\":" + entry["i"].toStyledString() + ",\"sn\":\"Hero\",\"s_d\":" +
                            std::to_string(server.now()) + ",\"t\":\"Hello\",\"mtp\":2}"));
    const Json::Value info = ann->query(kMailInfo, params(entry["i"].asInt()));
    EXPECT_EQ(info["ret"], 0);
    EXPECT_EQ(info["mail_info"], parsed("{\"i\":" + entry["i"].toStyledString() + ",\"si\":" + std::to_string(me) +
                                        ",\"2\":" + std::to_string(ann->id()) +
                                        ",\"sn\":\"Hero\",\"4\":\"Ann\",\"s_d\":" + std::to_string(server.now()) +
                                        ",\"mtp\":2,\"mtl\":0,\"t\":\"Hello\",\"ct\":\"How are you?\"}"));
}

TEST_F(MailRulesTest, PageOneHoldsTheNewestTwentyWithTheNewestLast) {
    for (int k = 1; k <= 21; ++k) {
        // Each mail gets a send time of its own, so which ones are newest does not hang on how
        // equal times are ordered.
        server.setNow(server.now() + 60);
        ASSERT_EQ(server.action(kSendMail, mail(ann->id(), "m" + std::to_string(k), "text"))["ret"], 0) << k;
    }
    const Json::Value first = ann->query(kMailList, params(1, 0));
    std::vector<std::string> newest;
    // Of 21 mails the oldest, m1, falls to page two, which leaves m2 to m21 in ascending order.
    for (int k = 2; k <= 21; ++k) newest.push_back("m" + std::to_string(k));
    EXPECT_EQ(titles(first), newest);
    EXPECT_EQ(first["pg"], 1);
    EXPECT_EQ(first["tpg"], 2);
    const Json::Value second = ann->query(kMailList, params(2, 0));
    EXPECT_EQ(titles(second), std::vector<std::string>{"m1"});
    EXPECT_EQ(second["pg"], 2);
    EXPECT_EQ(titles(ann->query(kMailList, params(3, 0))), std::vector<std::string>{});  // past the last page

    // By kind: friends' mails are kind 2; the other kinds hold none here.
    EXPECT_EQ(titles(ann->query(kMailList, params(1, 2))), newest);
    for (int kind : {1, 3}) EXPECT_EQ(ann->query(kMailList, params(1, kind))["mail_list"].size(), 0u) << kind;
    // The player sent all 21 mails but received none; an empty box still reports one page, not
    // zero.
    const Json::Value empty = server.query(kMailList, params(1, 0));
    EXPECT_EQ(empty["mail_list"].size(), 0u);
    EXPECT_EQ(empty["tpg"], 1);
    // Kinds just outside 0 to 3, a page below 1, and a request that lacks the kind.
    for (const Json::Value& bad : {params(1, 4), params(1, -1), params(0, 0), parsed(R"({"id":1})")}) {
        SCOPED_TRACE(JsonText::write(bad));
        EXPECT_EQ(ann->query(kMailList, bad), parsed(R"({"ret":100022})"));
    }
}

TEST_F(MailRulesTest, OnlyTheRolesOwnMailsAreReadAndDeleted) {
    // Ann holds mails 1 and 2; the player holds mail 1 only.
    ASSERT_EQ(server.action(kSendMail, mail(ann->id(), "first", "text"))["ret"], 0);
    ASSERT_EQ(server.action(kSendMail, mail(ann->id(), "second", "text"))["ret"], 0);
    ASSERT_EQ(ann->action(kSendMail, mail(me, "reply", "text"))["ret"], 0);
    const Json::Value annMails = ann->query(kMailList, params(1, 0))["mail_list"];
    const Json::Value myMails = server.query(kMailList, params(1, 0))["mail_list"];
    ASSERT_EQ(annMails.size(), 2u);
    ASSERT_EQ(myMails.size(), 1u);
    const int mine = myMails[0]["i"].asInt();
    // Ids can repeat between roles, so this picks one the player does not hold: with Ann's 1 and 2
    // against the player's 1, it takes 2. An id held by both would find the player's own mail and
    // prove nothing.
    const int hers = annMails[0]["i"] == mine ? annMails[1]["i"].asInt() : annMails[0]["i"].asInt();
    ASSERT_NE(hers, mine);

    const Json::Value myView = view(server), herView = view(*ann);
    EXPECT_EQ(server.query(kMailInfo, params(hers)), parsed(R"({"ret":100005})"));
    EXPECT_EQ(server.action(kDeleteMail, params(hers)), parsed(R"({"ret":100005})"));
    EXPECT_EQ(server.action(kDeleteMail, parsed("{}"))["ret"], kRetParamError);
    EXPECT_EQ(view(server), myView);
    EXPECT_EQ(view(*ann), herView);

    // Ann may hold a mail under this same id, so the title shows that the lookup went to the
    // player's own box.
    EXPECT_EQ(server.query(kMailInfo, params(mine))["mail_info"]["t"], "reply");
    EXPECT_EQ(server.action(kDeleteMail, params(mine))["ret"], 0);
    EXPECT_EQ(server.query(kMailList, params(1, 0))["mail_list"].size(), 0u);
    EXPECT_EQ(server.query(kMailInfo, params(mine))["ret"], kRetNoSuchObject);
    EXPECT_EQ(server.action(kDeleteMail, params(mine))["ret"], kRetNoSuchObject);
    // Deleting the player's mail must leave a mail of Ann's with the same number in place.
    EXPECT_EQ(view(*ann), herView);
}

TEST_F(MailRulesTest, MailsSurviveARestartAndDeletedOnesStayDeleted) {
    for (const char* title : {"kept", "deleted"})
        ASSERT_EQ(server.action(kSendMail, mail(ann->id(), title, "text"))["ret"], 0);
    const Json::Value page = ann->query(kMailList, params(1, 0));
    // The order is asserted because the indexes below rely on it: 0 is the kept mail, 1 the
    // deleted one. The extra parentheses keep the macro from splitting its arguments at the comma
    // in the braces.
    ASSERT_EQ(titles(page), (std::vector<std::string>{"kept", "deleted"}));
    ASSERT_EQ(ann->action(kDeleteMail, params(page["mail_list"][1]["i"].asInt()))["ret"], 0);
    // Read before the restart, to be compared whole with the same query after it.
    const Json::Value kept = ann->query(kMailInfo, params(page["mail_list"][0]["i"].asInt()));

    server.restart();
    // Ann needs a new connection before she can query; the player logs in again further down,
    // before sending.
    ASSERT_TRUE(ann->reconnect());
    EXPECT_EQ(titles(ann->query(kMailList, params(1, 0))), std::vector<std::string>{"kept"});
    EXPECT_EQ(ann->query(kMailInfo, params(page["mail_list"][0]["i"].asInt())), kept);
    // A new mail takes a new id, not the deleted one's.
    ASSERT_EQ(server.login("player-1"), 0);
    ASSERT_EQ(server.action(kSendMail, mail(ann->id(), "new", "text"))["ret"], 0);
    const Json::Value after = ann->query(kMailList, params(1, 0))["mail_list"];
    ASSERT_EQ(after.size(), 2u);
    // The deleted mail had the higher id, so numbering on from the highest one left would reuse
    // it: with 1 kept and 2 deleted, the new mail must get more than 2.
    EXPECT_GT(after[1]["i"].asInt(), page["mail_list"][1]["i"].asInt());
}
