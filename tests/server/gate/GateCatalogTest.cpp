// Reading a gate root's "gate.json": what it refuses, and the packages'
// order and names.
#include <gtest/gtest.h>

#include <string>

#include "server/gate/GateCatalog.h"
#include "support/TempDir.h"

using gameserver::GateCatalog;

namespace {
// A bare member with no braces around it, so that root() can set it first inside the object and a
// case can put its own broken variant in the same place.
const std::string kApp = R"("app_ver":{"ver":1,"is_debug":0,"show_ver":"1","desc":"","download_url":""})";
const std::string kPackage = R"({"ver":2,"is_debug":0,"show_ver":"1","desc":"","file":"res_2.zip"})";
// A whole object, ready to stand in a list. It can be repeated there, as the test of a whole root
// does.
const std::string kServer = R"({"id":1,"name":"a","address":"b","port":1,"recommand_status":0,"open_status":0,)"
                            R"("req_min_client_app_ver":1,"req_max_client_app_ver":2})";

// The three pieces are pasted in as they are, with no check, so a case can give "{}" where a list
// belongs. Callers bring the brackets of both lists themselves.
std::string root(const std::string& app, const std::string& packages, const std::string& servers) {
    return "{" + app + R"(,"packages":)" + packages + R"(,"servers":)" + servers + "}";
}
}  // namespace

TEST(GateCatalogTest, ItRefusesARootWithAMissingOrWronglyTypedField) {
    // The texts made with root() are right except for the one thing that their case names, so a
    // refusal can be put down to that field. The version 4294967296 is 2 to the power 32, which a
    // 32-bit int cannot hold; cut down to 32 bits it would pass as 0.
    struct Case {
        const char* why;
        std::string text;
    } cases[] = {
        {"not JSON", "{"},
        {"an array", "[]"},
        {"no app record", R"({"packages":[],"servers":[]})"},
        {"app ver as text",
         root(R"("app_ver":{"ver":"1","is_debug":0,"show_ver":"1","desc":"","download_url":""})", "[]", "[]")},
        {"app without url", root(R"("app_ver":{"ver":1,"is_debug":0,"show_ver":"1","desc":""})", "[]", "[]")},
        {"packages an object", root(kApp, "{}", "[]")},
        {"no servers", "{" + kApp + R"(,"packages":[]})"},
        {"package without file", root(kApp, R"([{"ver":2,"is_debug":0,"show_ver":"1","desc":""}])", "[]")},
        {"package file with a folder",
         root(kApp, R"([{"ver":2,"is_debug":0,"show_ver":"1","desc":"","file":"a/b.zip"}])", "[]")},
        {"package file going up", root(kApp, R"([{"ver":2,"is_debug":0,"show_ver":"1","desc":"","file":".."}])", "[]")},
        {"package ver beyond an int",
         root(kApp, R"([{"ver":4294967296,"is_debug":0,"show_ver":"1","desc":"","file":"x"}])", "[]")},
        {"server without port",
         root(
             kApp, "[]",
             R"([{"id":1,"name":"a","address":"b","recommand_status":0,"open_status":0,"req_min_client_app_ver":1,"req_max_client_app_ver":2}])")},
        {"server with a negative id",
         root(
             kApp, "[]",
             R"([{"id":-1,"name":"a","address":"b","port":1,"recommand_status":0,"open_status":0,"req_min_client_app_ver":1,"req_max_client_app_ver":2}])")},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.why);
        GateCatalog catalog;
        std::string error;
        EXPECT_FALSE(catalog.parse(c.text, "gate.json", error));
        // The second argument of parse is the name that the message must carry, so that a reader
        // of the error knows which text was refused.
        EXPECT_NE(error.find("gate.json"), std::string::npos) << error;
    }
}

TEST(GateCatalogTest, ItReadsAWholeRootWithThePackagesInAscendingVersion) {
    TempDir dir;
    // Version 9 is written before version 2, so finding res_2.zip first below proves that the
    // catalog sorts and does not just keep the file's order. The same server stands twice, and
    // both records are kept: a repeated id is not refused.
    TempDir::writeFile(
        dir.path() + "/gate.json",
        root(kApp, R"([{"ver":9,"is_debug":0,"show_ver":"9","desc":"","file":"nine.zip"},)" + kPackage + "]",
             "[" + kServer + "," + kServer + "]"));
    GateCatalog catalog;
    std::string error;
    ASSERT_TRUE(catalog.load(dir.path(), error)) << error;
    ASSERT_EQ(catalog.packages().size(), 2u);
    EXPECT_EQ(catalog.packages()[0].file, "res_2.zip");
    EXPECT_EQ(catalog.packages()[1].ver, 9);
    EXPECT_EQ(catalog.servers().size(), 2u);
    EXPECT_EQ(catalog.app()["ver"].asInt(), 1);

    // A folder without a "gate.json" makes load return false.
    GateCatalog missing;
    EXPECT_FALSE(missing.load(dir.path() + "/none", error));
}

TEST(GateCatalogTest, APlainPackageNameCannotLeaveThePackagesFolder) {
    // The refused names include an empty one, one with a leading dot, both kinds of slash, a
    // space, a non-ASCII letter and a percent sign. "%2e%2e" is ".." in URL encoding and is
    // refused while still encoded.
    struct Case {
        const char* name;
        bool plain;
    } cases[] = {{"res_2.zip", true}, {"A-b.9", true},    {"", false},       {".", false},
                 {"..", false},       {".hidden", false}, {"a/b", false},    {"a\\b", false},
                 {"%2e%2e", false},   {"名.zip", false},  {"a b.zip", false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(GateCatalog::isPlainName(c.name), c.plain);
    }
}
