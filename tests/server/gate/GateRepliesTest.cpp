// The gate's answers to the version and server-list questions: which
// packages and servers a client is given, in what order, and the 1023-byte
// bound on a reply.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "server/base/JsonText.h"
#include "server/gate/GateCatalog.h"
#include "server/gate/GateReplies.h"

using gameserver::GateCatalog;
using gameserver::GateReplies;
using gameserver::JsonText;

namespace {

// Only text for the replies to build on; nothing connects to it. It ends in a slash, so
// "packages/res_5.zip" can follow directly.
const char* const kBase = "http://127.0.0.1:9/";

// The file name follows from the version: package(5) names res_5.zip. The description goes in
// without escaping, so it must hold no quote or backslash. Its length is the handle by which tests
// set the size of a reply.
std::string package(int ver, const std::string& desc = "") {
    return R"({"ver":)" + std::to_string(ver) + R"(,"is_debug":0,"show_ver":"v","desc":")" + desc +
           R"(","file":"res_)" + std::to_string(ver) + R"(.zip"})";
}

// Both ends belong to the range: server(1, 1, 3) takes clients of version 1, 2 and 3.
std::string server(int id, int least, int most) {
    return R"({"id":)" + std::to_string(id) + R"(,"name":"s","address":"127.0.0.1","port":1,"recommand_status":0,)" +
           R"("open_status":1,"req_min_client_app_ver":)" + std::to_string(least) + R"(,"req_max_client_app_ver":)" +
           std::to_string(most) + "}";
}

// The comma goes before each record but the first, and no records give "[]", which is still a
// valid list.
std::string join(const std::vector<std::string>& records) {
    std::string text;
    for (const std::string& record : records) text += (text.empty() ? "" : ",") + record;
    return "[" + text + "]";
}

// The records keep the order in which they are given, so a test can hand over unsorted packages
// and leave the sorting to parse. The application record is fixed, and one test compares it field
// by field.
GateCatalog catalog(const std::vector<std::string>& packages, const std::vector<std::string>& servers = {}) {
    const std::string text =
        R"({"app_ver":{"ver":3,"is_debug":1,"show_ver":"3.0","desc":"d","download_url":"http://x/app"},"packages":)" +
        join(packages) + R"(,"servers":)" + join(servers) + "}";
    GateCatalog read;
    std::string error;
    EXPECT_TRUE(read.parse(text, "test", error)) << error;
    return read;
}

// Each reply read through here is also proved to be whole JSON, which matters for the replies that
// are shortened to fit.
Json::Value parsed(const std::string& text) {
    Json::Value value;
    EXPECT_TRUE(JsonText::parse(text, value)) << text;
    return value;
}

// A reply without a "res_ver_list" gives an empty result too, because looping over a null value
// does nothing. Where an empty list is expected, the caller has to check that the list is there.
std::vector<int> versOf(const Json::Value& reply) {
    std::vector<int> vers;
    for (const Json::Value& record : reply["res_ver_list"]) vers.push_back(record["ver"].asInt());
    return vers;
}

std::vector<int> idsOf(const Json::Value& list) {
    std::vector<int> ids;
    for (const Json::Value& record : list) ids.push_back(record["id"].asInt());
    return ids;
}

}  // namespace

TEST(GateRepliesTest, TheVersionReplyListsThePackagesAboveTheClientsOldestFirst) {
    // Given as 7, 3, 5 to show the sorting. The comparison is strict: a client at 3 gets 5 and 7
    // but not 3 again, and one at 4, a version that no package has, gets the same two.
    const GateCatalog gate = catalog({package(7), package(3), package(5)});
    struct Case {
        int clientResVer;
        std::vector<int> listed;
    } cases[] = {{-1, {3, 5, 7}}, {0, {3, 5, 7}}, {3, {5, 7}}, {4, {5, 7}}, {6, {7}}, {7, {}}, {9, {}}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.clientResVer);
        const Json::Value reply = parsed(GateReplies::version(gate, kBase, c.clientResVer));
        EXPECT_EQ(versOf(reply), c.listed);
        // Without this, a reply that left the list out would pass for the clients at 7 and 9.
        ASSERT_TRUE(reply["res_ver_list"].isArray());
    }
}

TEST(GateRepliesTest, TheVersionReplyCarriesTheApplicationRecordAndEachPackagesAddress) {
    const Json::Value reply = parsed(GateReplies::version(catalog({package(5, "new tips")}), kBase, 0));
    // The comparison is between JSON values, so the order of fields does not matter, but an extra
    // or missing field fails. The package's "file" must therefore be gone, with "download_url" in
    // its place.
    EXPECT_EQ(reply["app_ver"],
              parsed(R"({"ver":3,"is_debug":1,"show_ver":"3.0","desc":"d","download_url":"http://x/app"})"));
    EXPECT_EQ(reply["res_ver_list"][0], parsed(R"({"ver":5,"is_debug":0,"show_ver":"v","desc":"new tips",)"
                                               R"("download_url":"http://127.0.0.1:9/packages/res_5.zip"})"));
}

TEST(GateRepliesTest, AVersionReplyHoldsOnlyThePackagesThatFit1023BytesAndTheNextCheckGetsTheRest) {
    std::vector<std::string> packages;
    // A record holds 60 bytes of description and at least 37 of address besides its field names,
    // so it takes over 100 bytes and twelve cannot fit in 1023.
    for (int ver = 1; ver <= 12; ++ver) packages.push_back(package(ver, std::string(60, 'x')));
    const GateCatalog gate = catalog(packages);

    std::vector<int> installed;
    int local = 0;
    // This plays a client that installs what it is given and asks again from its new version. A
    // check must list at least one package, so twelve checks are enough, and the limit ends the
    // loop if the versions stop rising.
    for (int check = 0; check < 12 && local < 12; ++check) {
        const std::string text = GateReplies::version(gate, kBase, local);
        ASSERT_LE(text.size(), GateReplies::kMaxReply);
        const std::vector<int> listed = versOf(parsed(text));
        ASSERT_FALSE(listed.empty());
        installed.insert(installed.end(), listed.begin(), listed.end());
        // The list is in ascending order, so its last version is the highest one installed.
        local = listed.back();
    }
    EXPECT_GT(local, 0);
    std::vector<int> all;
    for (int ver = 1; ver <= 12; ++ver) all.push_back(ver);
    EXPECT_EQ(installed, all);  // in order, each once, none lost at a cut
}

TEST(GateRepliesTest, AReplyOfExactly1023BytesIsKeptAndOneByteMoreDropsTheLastRecord) {
    // The length of the reply with one package grows by one with each byte of its description.
    const size_t bare = GateReplies::version(catalog({package(1)}), kBase, 0).size();
    // The sizes are unsigned, so the subtraction below would wrap to a huge length if the bare
    // reply were already over the bound. With a bare reply of 300 bytes, for example, the
    // description gets 723.
    ASSERT_LT(bare, GateReplies::kMaxReply);
    const std::string exact(GateReplies::kMaxReply - bare, 'x');

    const std::string fits = GateReplies::version(catalog({package(1, exact)}), kBase, 0);
    EXPECT_EQ(fits.size(), GateReplies::kMaxReply);
    EXPECT_EQ(versOf(parsed(fits)), std::vector<int>{1});

    const std::string over = GateReplies::version(catalog({package(1, exact + "x")}), kBase, 0);
    // The record goes as a whole: the shorter reply must still parse and have an empty list, not
    // end in the middle of the record.
    EXPECT_LE(over.size(), GateReplies::kMaxReply);
    EXPECT_EQ(versOf(parsed(over)), std::vector<int>{});
}

TEST(GateRepliesTest, TheServerListHoldsTheServersWhoseRangeHoldsTheClientsVersion) {
    // Version 3 lies in two ranges, 1 to 3 and 3 to 5, so it must get both servers. Versions 0 and
    // 10 lie outside all three and get an empty list, not an error.
    const GateCatalog gate = catalog({}, {server(1, 1, 3), server(2, 3, 5), server(3, 6, 9)});
    struct Case {
        int clientAppVer;
        std::vector<int> ids;
    } cases[] = {{0, {}}, {1, {1}}, {3, {1, 2}}, {5, {2}}, {6, {3}}, {9, {3}}, {10, {}}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.clientAppVer);
        const Json::Value list = parsed(GateReplies::serverList(gate, c.clientAppVer));
        ASSERT_TRUE(list.isArray());
        EXPECT_EQ(idsOf(list), c.ids);
    }
}

TEST(GateRepliesTest, TheServerListStopsAt1023Bytes) {
    std::vector<std::string> servers;
    // Version 2 is inside the range of all twenty servers, so only the size bound can leave some
    // out.
    for (int id = 1; id <= 20; ++id) servers.push_back(server(id, 1, 9));
    const std::string text = GateReplies::serverList(catalog({}, servers), 2);
    EXPECT_LE(text.size(), GateReplies::kMaxReply);
    const std::vector<int> ids = idsOf(parsed(text));
    ASSERT_FALSE(ids.empty());
    // Makes sure that the bound was really reached; with all twenty listed the test would show
    // nothing.
    ASSERT_LT(ids.size(), 20u);
    EXPECT_EQ(ids.front(), 1);
    // The ids count up from 1, so the last id equals the number listed when none was skipped:
    // seven servers would end with id 7.
    EXPECT_EQ(ids.back(), static_cast<int>(ids.size()));  // the first ones, in stored order
}

TEST(GateRepliesTest, AQueryNumberIsAWholeDecimalInt) {
    struct Case {
        const char* text;
        bool read;
        int value;
    } cases[] = {{"0", true, 0},    {"42", true, 42}, {"-3", true, -3},         {"2147483647", true, 2147483647},
                 {"", false, 0},    {"4a", false, 0}, {" 4", false, 0},         {"+4", false, 0},
                 {"1.5", false, 0}, {"-", false, 0},  {"2147483648", false, 0}, {"0x10", false, 0}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        // No case has the value -99, so finding it afterwards proves that a failed read leaves the
        // caller's number alone. The limit is tested on both sides: 2147483647 is read, and
        // 2147483648 is refused, not wrapped.
        int value = -99;
        EXPECT_EQ(GateReplies::readInteger(c.text, value), c.read);
        EXPECT_EQ(value, c.read ? c.value : -99);
    }
}
