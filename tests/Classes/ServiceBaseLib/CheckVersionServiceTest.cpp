// The version-check service on its own thread against the gate's test mode
// over loopback: its statuses go through the logic service's relay to a
// recording notifier on the engine thread, and the packages it installs
// land in the writable folder.
#include <json/value.h>
#include <sys/stat.h>

#include <algorithm>
#include <chrono>
#include <cstring>
#include <fstream>
#include <functional>
#include <iterator>
#include <string>
#include <vector>

#include "AppDelegate.h"
#include "GameData/LoadConfig.h"
#include "GameData/global_config.h"
#include "ServiceBaseLib/CFSocketConnectLog.h"
#include "ServiceBaseLib/check_version_service.h"
#include "Util/NodexJson.h"
#include "server/gate/TestGateServer.h"
#include "support/EngineTest.h"
#include "support/QuietNotifier.h"
#include "support/RunsThreads.h"
#include "support/TempDir.h"
#include "support/ZipMaker.h"

namespace {

using Answer = gameserver::TestGateServer::Answer;

// Every notifier call as "status/code", with what it carried.
class RecordingNotifier : public QuietNotifier {
public:
    void on_begin_connect_to_server() override { calls.push_back("1"); }
    void on_error(EM_CHECK_VERSION_STATUS_ERROR_TYPE code) override { calls.push_back("12/" + std::to_string(code)); }
    void on_get_version_info_result(EM_CHECK_VERSION_VERSION_INFO_GET_RESULT_FLAG code) override {
        calls.push_back("2/" + std::to_string(code));
    }
    void on_begin_analyzing_version_info() override { calls.push_back("3"); }
    // The 5 is written out because this callback gets no code; it matches the code of the status
    // behind it, so "4/5 4" means application version 4 is on offer.
    void on_need_upgrade_app_version(ST_CHECK_VERSION_APP_VERSION_INFO& info) override {
        calls.push_back("4/5 " + std::to_string(info.ver));
    }
    void on_analizing_version_info_result(EM_CHECK_VERSION_ANALYZING_VERSION_RESULT_FLAG code) override {
        calls.push_back("4/" + std::to_string(code));
    }
    void on_need_upgrade_res_version(std::vector<ST_CHECK_VERSION_RES_VERSION_INFO>& list) override {
        std::string vers;
        // Versions are joined in the order the list arrives, so a test can tell reply order from
        // sorted order.
        for (const auto& info : list) vers += " " + std::to_string(info.ver);
        calls.push_back("4/6" + vers);
    }
    void on_upgrade_res_version_result(EM_CHECK_VERSION_RES_UPGRADING_RESULT_FLAG code, std::string& file,
                                       int ver) override {
        calls.push_back("10/" + std::to_string(code) + " " + std::to_string(ver));
        files.push_back(file);
    }
    void on_get_server_list_failed(int code) override { calls.push_back("11/" + std::to_string(code)); }
    void on_get_server_list_ok(std::vector<ST_CHECK_VERSION_SERVER_INFO>& list) override {
        calls.push_back("11/0 " + std::to_string(list.size()));
    }

    std::vector<std::string> calls;
    std::vector<std::string> files;
};

// A file that cannot be opened reads as an empty string, so a comparison with expected text fails
// instead of crashing.
std::string readFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

// True for folders as well as files, which lets a test ask about down_temp itself.
bool exists(const std::string& path) {
    struct stat info;
    return ::stat(path.c_str(), &info) == 0;
}

// One relayed status event: its p1, its p2 and its payload as text.
struct Status {
    int status;
    int code;
    std::string text;
};

// The adjacent raw strings join into one array with a single server, which is why a successful
// list shows up in the calls as "11/0 1".
const char* const kServerList =
    R"([{"id": 1, "name": "one", "address": "127.0.0.1", "port": 7001, "recommand_status": 1, "open_status": 1,)"
    R"( "req_min_client_app_ver": 1, "req_max_client_app_ver": 9}])";

}  // namespace

// Runs the real service thread against a scripted gate. Tests script replies, post events to the
// service and then settle(), which carries the statuses back through the logic service into
// notifier_ and statuses_. Both records grow until a test clears them, and the gate's request log
// runs on through the whole test.
class CheckVersionServiceTest : public EngineTest, protected RunsThreads {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        logic_ = CFSocketConnectLog::CreateNew();
        logic_->SetNotifier(&notifier_);
        service_ = check_version_service::CreateNew();
        ASSERT_TRUE(service_->StartService(true));
        // Scripted for every test, since a check that needs no upgrade goes straight on to ask for
        // the list.
        gate_.script("/get_server_list", text(kServerList));
    }
    void TearDown() override {
        // The service stops first so that its thread is finished before the notifier is detached
        // and the engine is taken down.
        service_->StopService();
        logic_->SetNotifier(nullptr);
        EngineTest::TearDown();
    }

    static Answer text(const std::string& body, int status = 200) {
        Answer answer;
        answer.status = status;
        answer.body = body;
        answer.contentType = "application/json";
        return answer;
    }
    std::string url(const std::string& file) const { return gate_.address() + "packages/" + file; }
    // Builds one record of res_ver_list as JSON text. Callers join several with commas, and
    // scriptVersion puts the brackets around them.
    std::string package(int ver, const std::string& file) const {
        return R"({"ver": )" + std::to_string(ver) +
               R"(, "is_debug": 0, "show_ver": "r", "desc": "d", "download_url": ")" + url(file) + "\"}";
    }
    // A version reply: application version 3 and these package records.
    void scriptVersion(const std::string& list, int appVer = 3) {
        gate_.script("/get_version", text(R"({"app_ver": {"ver": )" + std::to_string(appVer) +
                                          R"(, "is_debug": 0, "show_ver": "1.0", "desc": "", "download_url": "u"},)"
                                          R"( "res_ver_list": [)" +
                                          list + "]}"));
    }
    // A zip holding `entries` served at packages/<file>.
    void scriptPackage(const std::string& file, const std::vector<ZipMaker::Entry>& entries) {
        const std::string zip = dir_.path() + "/" + file;
        // The archive is written to the temporary folder and read back as the reply body. A failed
        // assertion here leaves just this helper, so the test itself would run on without the
        // package scripted.
        ASSERT_TRUE(ZipMaker::write(zip, entries));
        Answer answer;
        answer.body = readFile(zip);
        gate_.script("/packages/" + file, answer);
    }

    std::string config(int appVer = 3) const { return NodexJson::compactText(configValue(appVer)); }
    // The configuration as a value, so that a test can spoil one field before turning it into
    // text. The local resource version is 1, so packages 2, 5 and 7 are all newer.
    Json::Value configValue(int appVer = 3) const {
        Json::Value root(Json::objectValue);
        root["gate_host"] = gate_.address();
        root["writable_dir"] = writable_;
        root["l_app_ver"] = appVer;
        root["l_res_ver"] = 1;
        root["l_platform_type"] = 1;
        root["l_platform_id"] = 2;
        return root;
    }
    void post(int type, const std::string& payload, int p1 = 0, int p2 = 0) {
        // The length counts the terminating zero, so an empty payload still travels as one byte
        // and the receiver gets a closed string.
        ASSERT_TRUE(service_->PostEvent(0, type, static_cast<int32_t>(payload.size() + 1), payload.c_str(), p1, p2));
    }
    void check(const std::string& text) { post(EVENT_CHECK_VERSION, text); }
    void allow() { post(EVENT_ALLOW_DOWNLOAD, "", 1, 1); }

    // Hands every queued status to the logic service's own handling, on
    // the engine thread, keeping what each carried.
    void relay() {
        ST_EVENT event;
        // Empties the queue in one go. Events of other types are not recorded but still reach the
        // logic service's handler.
        while (logic_->Pump().Pop(event)) {
            if (event.type == EVENT_VERSION_STATUS) {
                const char* payload = reinterpret_cast<const char*>(event.payload);
                // strnlen stops at the first zero or at the event's length, whichever comes first,
                // so a payload without a zero is not read past its end.
                statuses_.push_back({event.p1, event.p2, std::string(payload, strnlen(payload, event.length))});
            }
            bool handled = false;
            logic_->OnProcessEventPump(event, handled);
        }
    }
    // Relays statuses until `done` holds. The service's thread runs on the
    // wall clock, so the wait is bounded by it, waking at each event queued
    // for the logic service; with `frames`, a frame runs after each relay.
    bool relayUntil(const std::function<bool()>& done, bool frames) {
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(20);
        while (!done() && std::chrono::steady_clock::now() < deadline) {
            logic_->Pump().Wait(100);
            relay();
            if (frames) stepFrames(1);
        }
        // Asked once more after the loop, because the last relay may have met the condition just
        // as the deadline passed.
        return done();
    }
    // Runs until the service has handled everything posted before: a
    // progress record posted now comes back as status 7 after it.
    void settle() {
        // The counter makes each marker unique ("fence 1", "fence 2"), so an echo from an earlier
        // call cannot end this wait.
        const std::string marker = "fence " + std::to_string(++fences_);
        post(EVENT_DOWNLOAD_PROGRESS, marker);
        ASSERT_TRUE(relayUntil(
            [&] { return !statuses_.empty() && statuses_.back().status == 7 && statuses_.back().text == marker; },
            true));
        // The marker is taken out again, which leaves statuses_.back() as the last status of the
        // work under test, or the vector empty if there was none.
        statuses_.pop_back();
    }
    // The paths the gate was asked for with GET, in order.
    std::vector<std::string> gatePaths() const {
        // The gate's log is not cleared between checks, so a test that loops either counts over
        // all its rounds or cuts off what came before.
        std::vector<std::string> paths;
        for (const auto& request : gate_.requests()) {
            if (request.method == "GET") paths.push_back(request.path);
        }
        return paths;
    }
    RecordingNotifier notifier_;
    std::vector<Status> statuses_;
    CFSocketConnectLog* logic_ = nullptr;
    check_version_service* service_ = nullptr;
    TempDir dir_;
    gameserver::TestGateServer gate_;
    int fences_ = 0;
};

using Calls = std::vector<std::string>;

TEST_F(CheckVersionServiceTest, ANewerApplicationIsReportedOnceAndEndsTheCheck) {
    // The reply also offers package 2, which is newer than the local 1. It must be neither
    // reported nor fetched, because application version 4 against the local 3 ends the check
    // first.
    scriptVersion(package(2, "res_2.zip"), 4);
    check(config(3));
    settle();
    EXPECT_EQ(notifier_.calls, (Calls{"1", "3", "4/5 4"}));
    EXPECT_EQ(gatePaths(), (std::vector<std::string>{"/get_version"}));  // no package, no server list
    const auto request = gate_.requests().at(0);
    // The query repeats the l_ fields of the configuration under c_ names: l_app_ver 3 goes out as
    // c_app_ver=3, and l_res_ver 1 as c_res_ver=1.
    EXPECT_EQ(request.query.find("c_app_ver")->second, "3");
    EXPECT_EQ(request.query.find("c_res_ver")->second, "1");
    EXPECT_EQ(request.query.find("c_platform_type")->second, "1");
    EXPECT_EQ(request.query.find("c_platform_id")->second, "2");
    EXPECT_TRUE(log_.contains("request gate server: " + gate_.address() + "get_version?c_app_ver=3&c_res_ver=1"));
    EXPECT_TRUE(log_.contains("gate response: {\"app_ver\""));
}

TEST_F(CheckVersionServiceTest, TheComparisonIsSignedAndEqualVersionsGoToTheServerList) {
    struct Case {
        int local;
        int remote;
        bool upgrade;
    };
    // -1 read as unsigned would be above any version.
    const Case cases[] = {{3, 3, false}, {3, -1, false}, {-1, 3, true}, {5, 4, false}, {3, 4, true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "local " << c.local << " remote " << c.remote);
        statuses_.clear();
        scriptVersion("", c.remote);
        check(config(c.local));
        settle();
        std::vector<std::string> sent;
        for (const Status& s : statuses_) {
            sent.push_back(std::to_string(s.status) + "/" + std::to_string(s.code));
        }
        // With an empty package list, a check that finds no newer application goes from analysing
        // (3/0) directly to the server list (11/0).
        EXPECT_EQ(sent, (Calls{"1/0", "3/0", c.upgrade ? "4/5" : "11/0"}));
    }
    const auto requests = gate_.requests();
    // Five version requests plus a list request for each of the three cases without an upgrade
    // make 8. The second one is therefore the first case's list request, sent with local version
    // 3.
    ASSERT_EQ(requests.size(), 8u);
    EXPECT_EQ(requests[1].path, "/get_server_list");
    EXPECT_EQ(requests[1].query.find("c_app_ver")->second, "3");
}

TEST_F(CheckVersionServiceTest, PackagesAreReportedInTheReplysOrderAndInstalledInAscendingVersion) {
    // Version 7 is listed before 5 on purpose. The report keeps that order, while the install has
    // to sort the packages.
    scriptVersion(package(7, "res_7.zip") + "," + package(5, "res_5.zip"));
    scriptPackage("res_5.zip", {{"Json/", ""}, {"Json/tip.json", "five"}, {"only5.txt", "5"}});
    scriptPackage("res_7.zip", {{"Json/tip.json", "seven"}});
    check(config());
    settle();
    // The check stops here until permission comes: the packages are announced, but there is no
    // status 10 yet.
    EXPECT_EQ(notifier_.calls, (Calls{"1", "3", "4/6 7 5"}));
    EXPECT_EQ(service_->state(), check_version_service::CVST_WAITING_ALLOW_DOWNLOAD_RES);

    allow();
    settle();
    EXPECT_EQ(notifier_.calls, (Calls{"1", "3", "4/6 7 5", "10/0 5", "10/0 7", "11/0 1"}));
    EXPECT_EQ(notifier_.files, (Calls{url("res_5.zip"), url("res_7.zip")}));
    // Both packages carry this file, so its content shows which was unpacked last: 5 and then 7
    // leaves "seven", the other way round would leave "five". The file found just in package 5
    // must survive the second unpacking.
    EXPECT_EQ(readFile(writable_ + "Json/tip.json"), "seven");
    EXPECT_EQ(readFile(writable_ + "only5.txt"), "5");
    EXPECT_FALSE(exists(writable_ + "down_temp/res_5.zip"));  // each zip is deleted
    EXPECT_FALSE(exists(writable_ + "down_temp/res_7.zip"));
    // The stored version ends at that of the last package installed.
    EXPECT_EQ(engine().userDefaults().getInteger(global_config::kLocalResVerKey), 7);
    for (const Status& s : statuses_) {
        if (s.status != 10) continue;
        Json::Value result;
        // The text of a status 10 is a JSON object, and a transfer that worked carries curl_code
        // 0.
        ASSERT_TRUE(NodexJson::parse(s.text, result));
        EXPECT_EQ(result["curl_code"].asInt(), 0);
    }

    // A second permission installs the same packages again; a check while
    // they wait is ignored.
    check(config());
    allow();
    settle();
    EXPECT_EQ(notifier_.calls,
              (Calls{"1", "3", "4/6 7 5", "10/0 5", "10/0 7", "11/0 1", "10/0 5", "10/0 7", "11/0 1"}));
    // There is a single version request although check() was posted twice, followed by two rounds
    // of package 5, package 7 and the server list.
    EXPECT_EQ(gatePaths(), (std::vector<std::string>{"/get_version", "/packages/res_5.zip", "/packages/res_7.zip",
                                                     "/get_server_list", "/packages/res_5.zip", "/packages/res_7.zip",
                                                     "/get_server_list"}));
}

TEST_F(CheckVersionServiceTest, TheFirstFailedPackageEndsTheInstall) {
    struct Case {
        const char* what;
        Answer answer;
        int code;
    };
    Answer dropped;
    // The reply has a body of 4000 bytes but the connection is dropped at 1000, so the transfer
    // itself fails. The 404 page below arrives whole and fails later, as something that is not a
    // zip.
    dropped.body = std::string(4000, 'z');
    dropped.end = Answer::End::Drop;
    dropped.endAt = 1000;
    Answer missing = text("<html><body>404 Not Found</body></html>", 404);
    const Case cases[] = {{"the connection dropped", dropped, 5}, {"a 404 page instead of a zip", missing, 6}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // A check with packages leaves the service waiting: start afresh.
        CServiceBase::ResetAll();
        // logic_ and service_ stay in use after the reset, but the notifier has to be set and the
        // service started again before anything can be posted.
        logic_->SetNotifier(&notifier_);
        ASSERT_TRUE(service_->StartService(true));
        notifier_.calls.clear();
        statuses_.clear();
        // Requests from the earlier case are still in the gate's log, so this case looks only at
        // those after this point.
        const size_t before = gatePaths().size();
        scriptVersion(package(5, "res_5.zip") + "," + package(7, "res_7.zip"));
        gate_.script("/packages/res_5.zip", c.answer);
        scriptPackage("res_7.zip", {{"seven.txt", "7"}});
        check(config());
        // Posted right behind the check without waiting. The queue keeps the order, so permission
        // is handled after the check has reached its waiting state.
        allow();
        settle();
        // Package 7 is announced but gets no status 10, and no server list follows: the failure of
        // package 5 is the last call.
        EXPECT_EQ(notifier_.calls, (Calls{"1", "3", "4/6 5 7", "10/" + std::to_string(c.code) + " 5"}));
        ASSERT_FALSE(statuses_.empty());
        Json::Value result;
        ASSERT_TRUE(NodexJson::parse(statuses_.back().text, result));
        EXPECT_EQ(result["error_file_n"].asString(), url("res_5.zip"));
        EXPECT_EQ(result["n_l_res_ver"].asInt(), 5);
        // curl_code tells the two failures apart: it is nonzero when the transfer broke, and 0
        // when a complete reply turned out to be unusable.
        if (c.code == 5) {
            EXPECT_NE(result["curl_code"].asInt(), 0);
        } else {
            EXPECT_EQ(result["curl_code"].asInt(), 0);
            EXPECT_FALSE(exists(writable_ + "down_temp/res_5.zip"));
        }
        const auto paths = gatePaths();
        // Neither package 7 nor the server list is asked for once package 5 has failed.
        EXPECT_EQ(std::vector<std::string>(paths.begin() + static_cast<long>(before), paths.end()),
                  (std::vector<std::string>{"/get_version", "/packages/res_5.zip"}));
        EXPECT_FALSE(exists(writable_ + "seven.txt"));
    }
    // A package that failed must not be stored as the local version, or the next check would take
    // it for installed.
    EXPECT_NE(engine().userDefaults().getInteger(global_config::kLocalResVerKey), 5);
}

TEST_F(CheckVersionServiceTest, AReplyThatCannotBeAnalysedEndsTheCheckWithItsCode) {
    struct Case {
        const char* what;
        std::string reply;
        Calls calls;
    };
    const std::string app = R"("app_ver": {"ver": 3, "is_debug": 0, "show_ver": "", "desc": "", "download_url": ""})";
    // The expected calls show how far each reply gets. Text that is not JSON fails before
    // analysing starts (2/2), the others after it: 4/1 for a missing or mistyped app_ver, 4/2 for
    // a list that is no array, 4/3 for an unreadable application and 4/4 for a bad record, even
    // behind a good one.
    const Case cases[] = {
        {"not JSON", "<html>gate</html>", {"1", "2/2"}},
        {"no app_ver", R"({"res_ver_list": []})", {"1", "3", "4/1"}},
        {"app_ver not an object", R"({"app_ver": 3, "res_ver_list": []})", {"1", "3", "4/1"}},
        {"an object list", "{" + app + R"(, "res_ver_list": {"ver": 5}})", {"1", "3", "4/2"}},
        {"an unreadable application", R"({"app_ver": {"ver": "3"}, "res_ver_list": []})", {"1", "3", "4/3"}},
        {"a bad record",
         "{" + app + R"(, "res_ver_list": [)" + package(5, "a.zip") + R"(, {"ver": "x"}]})",
         {"1", "3", "4/4"}},
        {"a record that is not an object", "{" + app + R"(, "res_ver_list": [7]})", {"1", "3", "4/4"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        notifier_.calls.clear();
        gate_.script("/get_version", text(c.reply));
        check(config());
        settle();
        EXPECT_EQ(notifier_.calls, c.calls);
        // Each failure returns the service to idle, which is what lets the next case start a check
        // without a reset.
        EXPECT_EQ(service_->state(), check_version_service::CVST_IDLE);
    }
    // One version request per case and nothing else, so none of these replies led on to a package
    // or the server list.
    EXPECT_EQ(gatePaths(), std::vector<std::string>(std::size(cases), "/get_version"));
}

TEST_F(CheckVersionServiceTest, ABadConfigurationIsReportedAndTheCheckGoesOn) {
    scriptVersion("");
    struct Case {
        const char* what;
        std::string config;
        Calls calls;
    };
    Json::Value wrongType = configValue();
    wrongType["l_app_ver"] = "3";
    // Text that is not JSON gives 12/1, and the check then fails to get the version with 2/1. A
    // version given as text gives 12/2 but the gate is still asked, and its version 3 is above the
    // 0 used locally, hence "4/5 3".
    const Case cases[] = {
        {"not JSON", "gate_host=nowhere", {"1", "12/1", "2/1"}},
        {"a version as a text",
         NodexJson::compactText(wrongType),
         {"1", "12/2", "3", "4/5 3"}},  // local version read as 0
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        notifier_.calls.clear();
        check(c.config);
        settle();
        EXPECT_EQ(notifier_.calls, c.calls);
    }
}

TEST_F(CheckVersionServiceTest, PermissionBeforeACheckOnlyLogs) {
    allow();
    settle();
    EXPECT_TRUE(notifier_.calls.empty());
    // settle() has removed its own marker, so an empty vector means that the permission itself
    // produced no status.
    EXPECT_TRUE(statuses_.empty());
    EXPECT_TRUE(
        log_.contains("check_version_service::begin_download_res, status(0) not in CVST_WAITING_ALLOW_DOWNLOAD_RES"));
    EXPECT_FALSE(exists(writable_ + "down_temp"));
    EXPECT_TRUE(gate_.requests().empty());
}

TEST_F(CheckVersionServiceTest, ATableFromAnUnpackedPackageReplacesThePackagedOneAtTheNextLookup) {
    engine().files().setSearchPaths(AppDelegate::searchPathsFor(lumen::Size(320, 480)));  // the game's lookup order
    writeTable("Json/tip.json", R"([{"str": "packaged"}])");
    // This first lookup matters: without it there would be no remembered location for the unpacked
    // file to replace.
    EXPECT_EQ(LoadConfig::loadTips(), "packaged");  // the file layer now knows where "tip.json" is
    scriptVersion(package(2, "res_2.zip"));
    scriptPackage("res_2.zip", {{"Json/", ""}, {"Json/tip.json", R"([{"str": "unpacked"}])"}});
    // No popup listens, so nothing else (storing the version) touches the
    // file layer; and no frame runs between the package's status and the
    // lookup.
    logic_->SetNotifier(nullptr);
    check(config());
    allow();
    auto installed = [&] {
        return std::any_of(statuses_.begin(), statuses_.end(),
                           [](const Status& s) { return s.status == 10 && s.code == 0; });
    };
    // Passing false keeps frames from running, and the wait ends at the successful package status,
    // so the lookup below comes straight after it.
    ASSERT_TRUE(relayUntil(installed, false));
    EXPECT_EQ(LoadConfig::loadTips(), "unpacked");
    // Lets the service finish the rest of its work, with frames running again, before the fixture
    // is taken down.
    settle();
}

TEST_F(CheckVersionServiceTest, TheServerListEndsTheRoadWithItsTextOrWhyItFailed) {
    scriptVersion("");
    struct Case {
        const char* what;
        Answer answer;
        int code;
    };
    // The second reply is valid JSON of 1102 characters, so it can fail only by its length. The
    // third is short enough but does not parse, which gives code 2 instead of 1.
    const Case cases[] = {
        {"the list", text(kServerList), 0},
        {"too long for the reply buffer", text("[" + std::string(1100, ' ') + "]"), 1},
        {"not JSON", text("<html>servers</html>"), 2},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        statuses_.clear();
        gate_.script("/get_server_list", c.answer);
        check(config());
        settle();
        ASSERT_FALSE(statuses_.empty());
        EXPECT_EQ(statuses_.back().status, 11);
        EXPECT_EQ(statuses_.back().code, c.code);
        // A failure carries no text; the list is passed on unchanged only with code 0.
        EXPECT_EQ(statuses_.back().text, c.code == 0 ? std::string(kServerList) : "");
        // The calls are not cleared between cases, so just the newest one is compared.
        EXPECT_EQ(notifier_.calls.back(), c.code == 0 ? "11/0 1" : "11/" + std::to_string(c.code));
    }
}
