// The gate_server program: its listening line, the demo root it writes
// with --sample (and keeps), a clean exit on a signal, and its refusals.
#include <gtest/gtest.h>

#include <httplib.h>
#include <minizip/unzip.h>

#include <csignal>
#include <cstdlib>
#include <fstream>
#include <map>
#include <string>
#include <vector>

#include "server/ServerProcess.h"
#include "server/base/JsonText.h"
#include "support/TempDir.h"

namespace {

// The entries of a zip and their contents; empty when it cannot be read.
std::map<std::string, std::string> zipEntries(const std::string& path) {
    // An empty result also stands for a file that is no zip, so callers check the number of
    // entries before they look at one.
    std::map<std::string, std::string> entries;
    unzFile zip = unzOpen(path.c_str());
    if (zip == nullptr) return entries;
    for (int step = unzGoToFirstFile(zip); step == UNZ_OK; step = unzGoToNextFile(zip)) {
        char name[512] = {};
        unz_file_info info{};
        if (unzGetCurrentFileInfo(zip, &info, name, sizeof name, nullptr, 0, nullptr, 0) != UNZ_OK) break;
        // The uncompressed size comes from the entry's record, so one read can fetch the whole
        // content. An entry of size 0, such as a folder, skips the read and is stored with an
        // empty text.
        std::string bytes(info.uncompressed_size, '\0');
        if (unzOpenCurrentFile(zip) == UNZ_OK) {
            if (!bytes.empty()) unzReadCurrentFile(zip, bytes.data(), static_cast<unsigned>(bytes.size()));
            unzCloseCurrentFile(zip);
        }
        entries[name] = bytes;
    }
    // Reached after a break as well, so the handle is closed however the walk ends.
    unzClose(zip);
    return entries;
}

Json::Value json(const std::string& text) {
    Json::Value value;
    // EXPECT is needed here, since the ASSERT macros return without a value and do not compile in
    // a function that returns one.
    EXPECT_TRUE(gameserver::JsonText::parse(text, value)) << text;
    return value;
}

}  // namespace

TEST(GateExecutableTest, TheSampleRootServesOnePackageOfVersion2AndExitsCleanlyOnASignal) {
    // Each signal ends its process, so each round starts a new one with a new folder, and the
    // sample is written afresh both times.
    for (int number : {SIGTERM, SIGINT}) {
        SCOPED_TRACE(number);
        TempDir dir;
        // Nothing in the test creates this folder, so the program has to make it.
        const std::string root = dir.path() + "/demo-gate";
        // Port 0 lets the system choose a free port, so test runs do not collide. The number to
        // connect to is then asked of the process below.
        ServerProcess gate({"--port", "0", "--sample", root}, ServerProcess::Errors::Shown, GATE_SERVER_PATH);
        ASSERT_TRUE(gate.started());
        const int port = gate.listeningPort();
        ASSERT_GT(port, 0);
        httplib::Client client("127.0.0.1", port);

        // The client says it has resource version 1, which is below the sample's version 2, so the
        // package must be listed.
        auto first = client.Get("/get_version?c_app_ver=1&c_res_ver=1&c_platform_type=0&c_platform_id=0");
        ASSERT_TRUE(first);
        const Json::Value reply = json(first->body);
        EXPECT_EQ(reply["app_ver"]["ver"].asInt(), 1);
        ASSERT_EQ(reply["res_ver_list"].size(), 1u);
        EXPECT_EQ(reply["res_ver_list"][0]["ver"].asInt(), 2);
        const std::string url = reply["res_ver_list"][0]["download_url"].asString();
        const std::string prefix = "http://127.0.0.1:" + std::to_string(port) + "/";
        // With a start of 0, rfind matches at the front alone, so this tests that the URL begins
        // with the prefix. The address must hold the port really in use, not the 0 from the
        // command line. Cutting the prefix off leaves the path to ask for.
        ASSERT_EQ(url.rfind(prefix, 0), 0u) << url;

        auto package = client.Get(("/" + url.substr(prefix.size())).c_str());
        ASSERT_TRUE(package);
        ASSERT_EQ(package->status, 200);
        // unzOpen takes a path, so the downloaded bytes go to disk first.
        const std::string zip = TempDir::writeFile(dir.path() + "/got.zip", package->body);
        const auto entries = zipEntries(zip);
        // The folder has an entry of its own, so one file inside it makes two entries.
        ASSERT_EQ(entries.size(), 2u);
        EXPECT_EQ(entries.count("Json/"), 1u);
        ASSERT_EQ(entries.count("Json/tip.json"), 1u);
        const Json::Value tips = json(entries.at("Json/tip.json"));
        ASSERT_TRUE(tips.isArray());
        ASSERT_GT(tips.size(), 0u);
        EXPECT_TRUE(tips[0]["str"].isString());

        // Once the client has version 2 nothing is newer, and the same question gets an empty
        // list.
        auto updated = client.Get("/get_version?c_app_ver=1&c_res_ver=2&c_platform_type=0&c_platform_id=0");
        ASSERT_TRUE(updated);
        EXPECT_EQ(json(updated->body)["res_ver_list"].size(), 0u);
        auto servers = client.Get("/get_server_list?c_app_ver=1");
        ASSERT_TRUE(servers);
        EXPECT_EQ(json(servers->body).size(), 3u);

        gate.signal(number);
        // Nothing may be left to read after the signal, and the exit code must be 0, not a death
        // by the signal.
        EXPECT_EQ(gate.read(false), "");
        EXPECT_EQ(gate.exitCode(), 0);
    }
}

TEST(GateExecutableTest, TheSampleLeavesARootThatIsThereAsItIs) {
    TempDir dir;
    // Version 7 differs from the 1 that the sample writes, so seeing 7 in the reply proves that
    // this file was kept. The missing res_2.zip further down shows that the package was not added
    // beside it either.
    TempDir::writeFile(dir.path() + "/gate.json",
                       R"({"app_ver":{"ver":7,"is_debug":0,"show_ver":"7","desc":"","download_url":""},)"
                       R"("packages":[],"servers":[]})");
    ServerProcess gate({"--sample", dir.path()}, ServerProcess::Errors::Shown, GATE_SERVER_PATH);
    const int port = gate.listeningPort();
    ASSERT_GT(port, 0);
    httplib::Client client("127.0.0.1", port);
    auto reply = client.Get("/get_version?c_app_ver=1&c_res_ver=0&c_platform_type=0&c_platform_id=0");
    ASSERT_TRUE(reply);
    EXPECT_EQ(json(reply->body)["app_ver"]["ver"].asInt(), 7);
    EXPECT_FALSE(std::ifstream(dir.path() + "/packages/res_2.zip").good());
    gate.signal(SIGTERM);
    EXPECT_EQ(gate.exitCode(), 0);
}

TEST(GateExecutableTest, ItRefusesBadOptionsAndABadRoot) {
    TempDir dir;
    TempDir::writeFile(dir.path() + "/bad/gate.json", "{\"app_ver\":1}");
    // Exit code 2 stands for a wrong command line and 1 for a root that cannot be used. The bad
    // port comes with a folder that has no "gate.json" and still gives 2, so options are judged
    // before the root is read. The last case also shows that "--root=path" is taken like "--root
    // path".
    struct Case {
        std::vector<std::string> args;
        int exit;
        const char* says;
    } cases[] = {
        {{}, 2, "--root or --sample is needed"},
        {{"--port", "70000", "--root", dir.path()}, 2, "bad port"},
        {{"--port"}, 2, "needs a value"},
        {{"--root", dir.path(), "--sample", dir.path()}, 2, "one --root or --sample only"},
        {{"--listen", "x"}, 2, "unknown option"},
        {{"--root", dir.path() + "/none"}, 1, "cannot read"},
        {{"--root=" + dir.path() + "/bad"}, 1, "app_ver"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.says);
        // The errors are captured here, because each case looks for its words in them.
        ServerProcess gate(c.args, ServerProcess::Errors::Captured, GATE_SERVER_PATH);
        ASSERT_TRUE(gate.started());
        EXPECT_NE(gate.errors().find(c.says), std::string::npos);
        EXPECT_EQ(gate.exitCode(), c.exit);
    }
}
