// The logic service's relay of the gate's answers to the update notifier:
// a version or a server id out of range makes the answer malformed, and
// never ends the client.
#include <string>
#include <vector>

#include "ServiceBaseLib/CFSocketConnectLog.h"
#include "support/EngineTest.h"
#include "support/QuietNotifier.h"

namespace {

// Keeps what the relay handed over.
class RecordingNotifier : public QuietNotifier {
public:
    // Takes the version only. The relay passes the info by reference and the recorder keeps
    // nothing of it beyond the number.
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

    // The value -99 stands for "not told". It lies outside the accepted range, so no version that
    // gets through can be mistaken for it.
    int appVer = -99;
    std::vector<int> resVers;
    int installed = -99;
    std::vector<unsigned> serverIds;
};

}  // namespace

class VersionRelayTest : public EngineTest {
protected:
    void TearDown() override {
        // The notifier is a local of the test body and is gone by now, so the relay's pointer to
        // it is cleared before the engine is taken down.
        CFSocketConnectLog::CreateNew()->SetNotifier(nullptr);
        EngineTest::TearDown();
    }
};

TEST_F(VersionRelayTest, AVersionOrIdOutOfRangeMakesTheAnswerMalformed) {
    RecordingNotifier notifier;
    CFSocketConnectLog* relay = CFSocketConnectLog::CreateNew();
    relay->SetNotifier(&notifier);
    struct Case {
        const char* word;
        bool versionReads;  // a version is 0 to 2147483647
        bool idReads;       // a server id is 0 to 4294967295
    };
    const Case cases[] = {
        {"7", true, true},           {"0", true, true},
        {"2147483647", true, true},  {"2147483648", false, true},
        {"4294967295", false, true}, {"4294967296", false, false},
        {"-1", false, false},        {"-9223372036854775808", false, false},
        {"1.5", false, false},       {"3.0", false, false},
        {"\"3\"", false, false},     {"true", false, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.word);
        const std::string word = c.word;
        // Converts only words that at least one reader accepts. std::stoll would throw on true or
        // on the quoted 3, and would cut 1.5 down to 1.
        const long long value = c.versionReads || c.idReads ? std::stoll(word) : 0;
        // Resets the recorder in place, so the relay's pointer stays good and nothing from the
        // previous word is left over.
        notifier = RecordingNotifier();
        relay->on_check_version_status(4, 5, "{\"ver\": " + word + "}");
        EXPECT_EQ(notifier.appVer, c.versionReads ? value : -99);
        // One bad element spoils the whole list: with 2147483648 in second place, even the valid 1
        // before it is not handed over.
        relay->on_check_version_status(4, 6, "[{\"ver\": 1}, {\"ver\": " + word + "}]");
        const std::vector<int> both = {1, static_cast<int>(value)};
        EXPECT_EQ(notifier.resVers, c.versionReads ? both : std::vector<int>());
        relay->on_check_version_status(10, 1, "{\"n_l_res_ver\": " + word + "}");
        // The fallback here is 0 and not -99, because the callback still runs when the version
        // cannot be read.
        EXPECT_EQ(notifier.installed, c.versionReads ? value : 0);  // the result is still told
        relay->on_check_version_status(11, 0, "[{\"id\": " + word + "}]");
        EXPECT_EQ(notifier.serverIds,
                  c.idReads ? std::vector<unsigned>{static_cast<unsigned>(value)} : std::vector<unsigned>{});
    }
}
