// The gate over real loopback HTTP, serving a root: its two questions, the
// packages with their length and ranges, and 404 for anything else.
#include <gtest/gtest.h>

#include <arpa/inet.h>
#include <ifaddrs.h>
#include <netinet/in.h>

#include <httplib.h>

#include <string>

#include "server/base/JsonText.h"
#include "server/gate/TestGateServer.h"
#include "support/ServerThreadTest.h"
#include "support/TempDir.h"

using gameserver::TestGateServer;

namespace {

// The values run 0, 7, 14 and so on, and repeat after 251 bytes, because 251 is prime. A range
// served from a slightly wrong offset would therefore differ. Zero bytes occur as well, so a body
// handled as a C string would come out short.
std::string packageBytes() {
    std::string bytes;
    for (int k = 0; k < 3000; ++k) bytes += static_cast<char>(k * 7 % 251);
    return bytes;
}

// A root with two listed packages, only the older of which is there.
bool writeRoot(const TempDir& dir) {
    // The newer package stands first, and the two servers have ranges that do not meet, 1 to 2 and
    // 3 to 9, so a client version picks at most one.
    TempDir::writeFile(dir.path() + "/gate.json", R"({
            "app_ver": {"ver": 2, "is_debug": 0, "show_ver": "2.0", "desc": "", "download_url": "http://x/app"},
            "packages": [{"ver": 6, "is_debug": 0, "show_ver": "b", "desc": "", "file": "res_6.zip"},
                         {"ver": 4, "is_debug": 0, "show_ver": "a", "desc": "", "file": "res_4.zip"}],
            "servers": [{"id": 1, "name": "one", "address": "127.0.0.1", "port": 18500, "recommand_status": 1,
                         "open_status": 1, "req_min_client_app_ver": 1, "req_max_client_app_ver": 2},
                        {"id": 2, "name": "two", "address": "127.0.0.1", "port": 18501, "recommand_status": 0,
                         "open_status": 1, "req_min_client_app_ver": 3, "req_max_client_app_ver": 9}]})");
    TempDir::writeFile(dir.path() + "/packages/res_4.zip", packageBytes());
    // These three files are there to be refused: one in a subfolder, one with a leading dot and
    // one beside the packages folder. The 404 test asks for each of them.
    TempDir::writeFile(dir.path() + "/packages/sub/inner.zip", "inner");
    TempDir::writeFile(dir.path() + "/packages/.hidden", "hidden");
    TempDir::writeFile(dir.path() + "/secret.txt", "secret");
    // The result exists so that the fixture can call this from a member's initializer.
    return true;
}

// An IPv4 address of this machine outside 127.0.0.0/8; empty when it has none.
std::string outsideAddress() {
    ifaddrs* list = nullptr;
    if (::getifaddrs(&list) != 0) return {};
    std::string found;
    for (ifaddrs* entry = list; entry != nullptr && found.empty(); entry = entry->ifa_next) {
        // An interface may have no address at all, so the null check has to come before the family
        // is read.
        if (entry->ifa_addr == nullptr || entry->ifa_addr->sa_family != AF_INET) continue;
        const in_addr address = reinterpret_cast<const sockaddr_in*>(entry->ifa_addr)->sin_addr;
        if ((ntohl(address.s_addr) >> 24) == 127) continue;
        char text[INET_ADDRSTRLEN] = {};
        if (::inet_ntop(AF_INET, &address, text, sizeof text) != nullptr) found = text;
    }
    ::freeifaddrs(list);
    // The text was copied into the string, so it outlives the list freed above.
    return found;
}

// Members are built in the order they are declared and destroyed in reverse. So the folder is
// filled before the gate loads it, the client can take the gate's port, and at the end the gate is
// gone before its folder.
class GateServerTest : public ServerThreadTest {
protected:
    Json::Value getJson(const std::string& target) {
        auto result = client_.Get(target.c_str());
        Json::Value value;
        // A lost connection, a status other than 200 and a body that is no JSON are all recorded
        // as failures with the target's name. The null value returned lets the caller's checks go
        // on and fail without a crash.
        if (!result || result->status != 200 || !gameserver::JsonText::parse(result->body, value)) {
            ADD_FAILURE() << target;
            return Json::Value();
        }
        return value;
    }

    TempDir dir_;
    bool written_ = writeRoot(dir_);  // before the gate reads it
    TestGateServer gate_{dir_.path()};
    httplib::Client client_{"127.0.0.1", gate_.port()};
};

}  // namespace

TEST_F(GateServerTest, TheVersionQuestionGetsThePackagesAboveTheClientsWithTheGatesOwnAddress) {
    // Checked first, so that a root that did not load is reported with its own error and not as a
    // row of odd replies.
    ASSERT_TRUE(gate_.loaded()) << gate_.error();
    const Json::Value reply = getJson("/get_version?c_app_ver=2&c_res_ver=4&c_platform_type=1&c_platform_id=7");
    EXPECT_EQ(reply["app_ver"]["ver"].asInt(), 2);
    ASSERT_EQ(reply["res_ver_list"].size(), 1u);
    // Package 6 is offered although its file is missing: the list comes from "gate.json", not from
    // what is on disk.
    EXPECT_EQ(reply["res_ver_list"][0]["ver"].asInt(), 6);
    EXPECT_EQ(reply["res_ver_list"][0]["download_url"].asString(), gate_.address() + "packages/res_6.zip");
    EXPECT_EQ(getJson("/get_version?c_app_ver=2&c_res_ver=0&c_platform_type=1&c_platform_id=7")["res_ver_list"].size(),
              2u);

    // Version 3 is the lowest that server "two" takes and is just above the range of server "one".
    const Json::Value servers = getJson("/get_server_list?c_app_ver=3");
    ASSERT_EQ(servers.size(), 1u);
    EXPECT_EQ(servers[0]["name"].asString(), "two");
}

TEST_F(GateServerTest, AQuestionWithAMissingOrBadNumberGets400) {
    // A number that is missing, empty, not whole or too large for an int is refused, not read as
    // 0. The platform id is required as well, as the fourth target shows.
    const char* targets[] = {
        "/get_version?c_app_ver=2&c_platform_type=1&c_platform_id=7",
        "/get_version?c_app_ver=2&c_res_ver=x&c_platform_type=1&c_platform_id=7",
        "/get_version?c_app_ver=2&c_res_ver=1.5&c_platform_type=1&c_platform_id=7",
        "/get_version?c_app_ver=2&c_res_ver=1&c_platform_type=1",
        "/get_version?c_app_ver=&c_res_ver=1&c_platform_type=1&c_platform_id=7",
        "/get_version",
        "/get_server_list",
        "/get_server_list?c_app_ver=99999999999",
    };
    for (const char* target : targets) {
        SCOPED_TRACE(target);
        auto result = client_.Get(target);
        ASSERT_TRUE(result);
        EXPECT_EQ(result->status, 400);
    }
}

TEST_F(GateServerTest, APackageComesWholeWithItsLengthOrFromARange) {
    const std::string bytes = packageBytes();
    auto whole = client_.Get("/packages/res_4.zip");
    ASSERT_TRUE(whole);
    EXPECT_EQ(whole->status, 200);
    // This compares all 3000 bytes, so a body cut at a zero byte or changed on the way would fail.
    EXPECT_EQ(whole->body, bytes);

    auto head = client_.Head("/packages/res_4.zip");
    ASSERT_TRUE(head);
    EXPECT_EQ(head->status, 200);
    // HEAD must give the full length with no body, so a client can learn the size before it
    // downloads.
    EXPECT_EQ(head->get_header_value("Content-Length"), std::to_string(bytes.size()));
    EXPECT_EQ(head->body, "");

    // The rest of a half-downloaded package.
    auto rest = client_.Get("/packages/res_4.zip", {{"Range", "bytes=1000-"}});
    ASSERT_TRUE(rest);
    EXPECT_EQ(rest->status, 206);
    EXPECT_EQ(rest->body, bytes.substr(1000));
    // Offsets count from 0, so the last byte of 3000 is 2999, and the part from 1000 on has 2000
    // bytes. The number after the slash is the size of the whole package, not of the part.
    EXPECT_EQ(rest->get_header_value("Content-Range"), "bytes 1000-2999/3000");
}

TEST_F(GateServerTest, AnythingButAPlainPackageThatIsThereGets404) {
    // "%2F" is an encoded slash and "%2e" an encoded dot, so two of these targets decode to
    // "../secret.txt" and "..". The last target is one letter longer than a real question, so
    // paths must match as a whole.
    const char* targets[] = {"/packages/res_6.zip",  // listed, but its file is missing
                             "/packages/sub",
                             "/packages/sub/inner.zip",
                             "/packages/.hidden",
                             "/packages/..%2Fsecret.txt",
                             "/packages/%2e%2e",
                             "/packages/",
                             "/secret.txt",
                             "/gate.json",
                             "/",
                             "/get_versions"};
    for (const char* target : targets) {
        SCOPED_TRACE(target);
        auto get = client_.Get(target);
        ASSERT_TRUE(get);
        EXPECT_EQ(get->status, 404);
        // A 404 could still carry the content of a file, so the body is searched for the word
        // written in "secret.txt".
        EXPECT_EQ(get->body.find("secret"), std::string::npos);
        // HEAD must agree with GET, or it would tell which files exist.
        auto head = client_.Head(target);
        ASSERT_TRUE(head);
        EXPECT_EQ(head->status, 404);
    }
}

TEST_F(GateServerTest, ItCannotBeReachedFromOutsideTheLoopback) {
    const std::string outside = outsideAddress();
    // Without such an address there is nothing to try, so the test is skipped and does not count
    // as passed.
    if (outside.empty()) GTEST_SKIP() << "this machine has no address outside the loopback";
    httplib::Client stranger(outside, gate_.port());
    // A connection attempt may go unanswered, and one second keeps that from holding up the run.
    stranger.set_connection_timeout(1, 0);
    EXPECT_FALSE(stranger.Get("/get_server_list?c_app_ver=1"));
    // The same question works over the loopback, so the failure before it came from the address
    // and not from a gate that was down.
    EXPECT_TRUE(client_.Get("/get_server_list?c_app_ver=1"));
}
