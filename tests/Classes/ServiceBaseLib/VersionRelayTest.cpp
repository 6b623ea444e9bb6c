// The logic service's relay of the gate's answers to the update notifier:
// version and id words of any JSON integer shape read without ending the
// client.
#include <string>
#include <vector>

#include "ServiceBaseLib/CFSocketConnectLog.h"
#include "support/EngineTest.h"
#include "support/QuietNotifier.h"

namespace {

// Keeps what the relay handed over.
class RecordingNotifier : public QuietNotifier {
public:
    void on_need_upgrade_app_version(ST_CHECK_VERSION_APP_VERSION_INFO& info) override { appVer = info.ver; }
    void on_need_upgrade_res_version(std::vector<ST_CHECK_VERSION_RES_VERSION_INFO>& list) override {
        resVers.clear();
        for (const auto& info : list) resVers.push_back(info.ver);
    }
    void on_upgrade_res_version_result(EM_CHECK_VERSION_RES_UPGRADING_RESULT_FLAG, std::string&, int ver) override {
        installed = ver;
    }
    void on_get_server_list_ok(std::vector<ST_CHECK_VERSION_SERVER_INFO>& list) override {
        serverIds.clear();
        for (const auto& server : list) serverIds.push_back(server.id);
    }

    int appVer = -99;
    std::vector<int> resVers;
    int installed = -99;
    std::vector<unsigned> serverIds;
};

}  // namespace

class VersionRelayTest : public EngineTest {
protected:
    void TearDown() override {
        CFSocketConnectLog::CreateNew()->SetNotifier(nullptr);
        EngineTest::TearDown();
    }
};

TEST_F(VersionRelayTest, VersionWordsOfEveryIntegerShapeAreRead) {
    RecordingNotifier notifier;
    CFSocketConnectLog* relay = CFSocketConnectLog::CreateNew();
    relay->SetNotifier(&notifier);
    struct Case {
        const char* word;
        int asInt;
    };
    const Case cases[] = {
        {"7", 7}, {"-1", 0}, {"4294967297", 1}, {"-9223372036854775808", 0}, {"1.5", 0}, {"\"3\"", 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.word);
        const std::string word = c.word;
        relay->on_check_version_status(4, 5, "{\"ver\": " + word + "}");
        EXPECT_EQ(notifier.appVer, c.asInt);
        relay->on_check_version_status(4, 6, "[{\"ver\": " + word + "}]");
        EXPECT_EQ(notifier.resVers, std::vector<int>{c.asInt});
        relay->on_check_version_status(10, 1, "{\"n_l_res_ver\": " + word + "}");
        EXPECT_EQ(notifier.installed, c.asInt);
        relay->on_check_version_status(11, 0, "[{\"id\": " + word + "}]");
        EXPECT_EQ(notifier.serverIds, std::vector<unsigned>{static_cast<unsigned>(c.asInt)});
    }
}
