// The update popup: the check it starts, what each step of the update road
// shows on it, its progress bar on the manual clock, the sign-in it opens,
// and how it closes; driven directly and through the logic service's relay.
#include <json/value.h>

#include <cstring>
#include <fstream>
#include <functional>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "GameData/global_config.h"
#include "LoginScene/GameNoticeBoardNode.h"
#include "LoginScene/LoginLayer.h"
#include "LoginScene/check_version_test_node.h"
#include "MainScene.h"
#include "ServiceBaseLib/CFSocketConnectLog.h"
#include "ServiceBaseLib/ST_EVENT.h"
#include "ServiceBaseLib/check_version_service.h"
#include "Util/NodexJson.h"
#include "support/EngineTest.h"
#include "support/GameTest.h"
#include "support/QuietNotifier.h"

namespace {

// Takes the file whole through its stream buffer. A file that cannot be opened gives an empty
// string and no error here, so the trouble would first show when the popup is built.
std::string packagedLayout() {
    std::ifstream file(GAME_RESOURCES_DIR "/ccbi/GameNoticeBoardLayer.ccbi");
    std::stringstream text;
    text << file.rdbuf();
    return text.str();
}

// Mind the order of the arguments: received comes before total. The record is zeroed first and the
// copy stops one byte short of the array, so a name that is too long is cut but still ends in a
// zero.
ST_HTTP_CLIENT_DOWNLOAD_PROGRESS_INFO download(const char* file, int32_t received, int32_t total, int32_t speed) {
    ST_HTTP_CLIENT_DOWNLOAD_PROGRESS_INFO info;
    std::memset(&info, 0, sizeof info);
    std::strncpy(info.file_name, file, sizeof info.file_name - 1);
    info.total = total;
    info.received = received;
    info.speed = speed;
    return info;
}

// index is how far the unpacking has come and count the number of entries; entry(3, 10, ...)
// stands for 30 percent on the bar.
ST_UNZIP_CLIENT_UNZIP_PROGRESS_INFO entry(int32_t index, int32_t count, const char* name) {
    ST_UNZIP_CLIENT_UNZIP_PROGRESS_INFO info;
    std::memset(&info, 0, sizeof info);
    info.index = index;
    info.count = count;
    std::strncpy(info.name, name, sizeof info.name - 1);
    return info;
}

// Binary units, as the progress line counts them: 3 * kMB is 3145728 bytes and reads as 3MB.
constexpr int32_t kMB = 1 << 20;
constexpr int32_t kKB = 1 << 10;

}  // namespace

// The popup built from the packaged layout on a stage of its own, with the
// logic service drained by hand and the version-check service not running,
// so what the popup posts to it stays in its queue.
class UpdatePopupTest : public EngineTest {
protected:
    // The layout is the game's own, so the member and handler names the tests look up are the ones
    // the game binds. The pictures are plain ones written here.
    void SetUp() override {
        EngineTest::SetUp();
        writeLayout("GameNoticeBoardLayer", packagedLayout());
        writePng("alert_bg.png", 260, 160);
        writePng("update_bar.png", 240, 10);
        writePng("btn_normal.png", 90, 36);
        writePng("btn_pressed.png", 90, 36);
    }

    // Building the popup already posts one EVENT_CHECK_VERSION, so a test that counts service
    // events has to drain the queue first. The popup is made the notifier here because relayed
    // events reach it through CFSocketConnectLog; without that the relay helpers would have no
    // popup to act on.
    check_version_test_node* openPopup() {
        check_version_test_node* popup = check_version_test_node::createCCBNodeAndAnmitionmanage();
        if (popup == nullptr) {
            ADD_FAILURE() << "the popup was not built";
            return nullptr;
        }
        CFSocketConnectLog::CreateNew()->SetNotifier(popup);
        putOnStage(popup);
        return popup;
    }

    // The bar the popup made on entering the stage (null, and a failure, without one).
    static lumen::ProgressBar* barOf(check_version_test_node* popup) {
        // Accepts a null popup, so a test can pass on what openPopup returned and check the bar
        // alone.
        lumen::ProgressBar* bar = popup != nullptr ? popup->progressBar() : nullptr;
        if (bar == nullptr) ADD_FAILURE() << "no progress bar";
        return bar;
    }

    // What reached the version-check service's queue, oldest first.
    static std::vector<std::unique_ptr<ST_EVENT>> serviceEvents() {
        // Pops until the queue reports empty, which also drains it: a second call returns just
        // what was posted in between. Several tests call this for the draining and drop the
        // result.
        std::vector<std::unique_ptr<ST_EVENT>> events;
        for (;;) {
            auto event = std::make_unique<ST_EVENT>();
            if (!check_version_service::CreateNew()->Pump().Pop(*event)) return events;
            events.push_back(std::move(event));
        }
    }

    // An event of the version check as the logic service's drain hands it
    // over on the engine thread (the service itself is not started: no
    // thread runs here).
    static void relayEvent(int32_t type, const void* data, size_t length, int32_t p1 = 0, int32_t p2 = 0) {
        // The event is zeroed before the fields are set, so whatever is not given here goes over
        // as 0. The caller keeps length within the payload, since the copy does not check it. The
        // pump is called directly, so the popup has already reacted when this returns.
        auto event = std::make_unique<ST_EVENT>();
        std::memset(event.get(), 0, sizeof(ST_EVENT));
        event->sender = SERVICE_CHECK_VERSION;
        event->type = type;
        event->length = static_cast<int32_t>(length);
        event->p1 = p1;
        event->p2 = p2;
        std::memcpy(event->payload, data, length);
        bool handled = false;
        CFSocketConnectLog::CreateNew()->OnProcessEventPump(*event, handled);
        EXPECT_TRUE(handled);
    }
    // A status with its text and the text's zero, as the service sends it.
    static void relayStatus(int status, int detail, const std::string& text = std::string()) {
        // An empty text goes as length 0, not as a lone zero byte; "[]" goes as 3 bytes, its two
        // characters and the zero.
        relayEvent(EVENT_VERSION_STATUS, text.c_str(), text.empty() ? 0 : text.size() + 1, status, detail);
    }
    // Sends the bytes of the record as they lie in memory, so this is for flat records such as
    // those built by download and entry, not for types that own memory.
    template <class Record>
    static void relayProgress(int32_t type, const Record& record) {
        relayEvent(type, &record, sizeof record);
    }

    // A missing label gives "<no ...>" rather than an empty text, so a test that expects "" still
    // fails when the layout has lost the member.
    static std::string text(lumen::Node* popup, const char* member) {
        auto* label = dynamic_cast<lumen::Label*>(findMember(popup, member));
        return label != nullptr ? label->getString() : "<no " + std::string(member) + ">";
    }
    // Gives false for a missing member as well as for a hidden one, so a false result alone does
    // not prove that the node exists.
    static bool shown(lumen::Node* popup, const char* member) {
        lumen::Node* node = findMember(popup, member);
        return node != nullptr && node->visible();
    }
    // The host's count runs on through the whole test. Where several popups are opened in turn,
    // compare it with a reading taken before the call.
    size_t signIns() { return host().callCount("check_account"); }
};

TEST_F(UpdatePopupTest, BuildingItStartsTheCheckWithTheLocalConfiguration) {
    struct Case {
        int appVer, resVer;
        int sentAppVer, sentResVer;  // 0 is announced as 1
    };
    // The two versions are treated separately: 2/0 goes out as 2/1, so a zero in one does not
    // touch the other.
    const Case cases[] = {{1, 1, 1, 1}, {3, 7, 3, 7}, {0, 0, 1, 1}, {2, 0, 2, 1}};
    global_config* config = global_config::share();
    config->l_platform_type = 2;
    config->l_platform_id = 5;
    config->gate_host = "http://127.0.0.1:18600/";
    config->writable_dir = "/data/game/";
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.appVer) + "/" + std::to_string(c.resVer));
        config->l_app_ver = c.appVer;
        config->l_res_ver = c.resVer;
        lumen::RefPtr<check_version_test_node> popup = check_version_test_node::createCCBNodeAndAnmitionmanage();
        ASSERT_TRUE(popup);
        // The popup has not been put on the stage, so the event comes from the factory alone.
        // Draining in each round is what lets the next round expect exactly one event again.
        auto events = serviceEvents();
        ASSERT_EQ(events.size(), 1u);
        const ST_EVENT& event = *events[0];
        EXPECT_EQ(event.type, EVENT_CHECK_VERSION);
        EXPECT_EQ((std::vector<int>{event.p1, event.p2, event.p3}), (std::vector<int>{0, 0, 0}));
        ASSERT_GT(event.length, 0);
        const char* payload = reinterpret_cast<const char*>(event.payload);
        EXPECT_EQ(payload[event.length - 1], '\0');  // the text travels with its zero
        // strlen stops at the first zero, so this equality also shows that no zero sits inside the
        // text.
        EXPECT_EQ(std::strlen(payload), static_cast<size_t>(event.length - 1));
        Json::Value sent;
        ASSERT_TRUE(NodexJson::parse(payload, sent));
        EXPECT_EQ(sent["l_app_ver"].asInt(), c.sentAppVer);
        EXPECT_EQ(sent["l_res_ver"].asInt(), c.sentResVer);
        EXPECT_EQ(sent["l_platform_type"].asInt(), 2);
        EXPECT_EQ(sent["l_platform_id"].asInt(), 5);
        EXPECT_EQ(sent["gate_host"].asString(), "http://127.0.0.1:18600/");
        EXPECT_EQ(sent["writable_dir"].asString(), "/data/game/");
        // Six keys and no more: a key added to the request has to be added here too.
        EXPECT_EQ(sent.size(), 6u);
    }
}

TEST_F(UpdatePopupTest, OnTheStageItShowsTheLocalVersionsAndABarInPlaceOfTheImage) {
    global_config::share()->l_app_ver = 3;
    global_config::share()->l_res_ver = 7;
    check_version_test_node* popup = check_version_test_node::createCCBNodeAndAnmitionmanage();
    ASSERT_NE(popup, nullptr);
    // Held by reference because entering the stage takes the image out of its parent; the later
    // checks still need it. Its parent and position are noted now for the same reason, as they
    // could not be read from it afterwards.
    lumen::RefPtr<lumen::Node> image = findMember(popup, "_download_progress");
    ASSERT_TRUE(image);
    lumen::Node* holder = image->parent();
    const lumen::Point where = image->position();
    EXPECT_EQ(popup->progressBar(), nullptr);

    putOnStage(popup);
    EXPECT_EQ(text(popup, "_label_local_info"), "本地APP版本3 本地资源版本7");
    lumen::ProgressBar* bar = popup->progressBar();
    ASSERT_NE(bar, nullptr);
    EXPECT_EQ(image->parent(), nullptr);
    EXPECT_EQ(bar->sprite(), image.get());
    EXPECT_EQ(bar->parent(), holder);
    EXPECT_EQ(bar->z(), 0);
    EXPECT_EQ(bar->type(), lumen::ProgressBar::Type::Bar);
    EXPECT_EQ(bar->anchor(), lumen::Point(0, 0.5f));
    EXPECT_EQ(bar->position(), where);
    EXPECT_EQ(bar->midpoint(), lumen::Point(0, 0));
    EXPECT_EQ(bar->changeRate(), lumen::Point(1, 0));
    EXPECT_TRUE(bar->visible());
    EXPECT_EQ(bar->percent(), 0);

    // Taken off the stage and put back: the same bar, the versions read again.
    lumen::RefPtr<check_version_test_node> keep = popup;
    // With the popup off the stage, the reference in keep is what holds it alive until it is put
    // back.
    popup->detach(false);
    global_config::share()->l_res_ver = 8;
    putOnStage(popup);
    EXPECT_EQ(popup->progressBar(), bar);
    size_t bars = 0;
    // Adds 1 for each child that is a progress bar. Had the second entry made another bar, the
    // count would be 2 even if progressBar() still returned the first.
    for (lumen::Node* child : holder->children()) bars += dynamic_cast<lumen::ProgressBar*>(child) != nullptr;
    EXPECT_EQ(bars, 1u);
    EXPECT_EQ(text(popup, "_label_local_info"), "本地APP版本3 本地资源版本8");
}

TEST_F(UpdatePopupTest, EachStepShowsItsLineAndTheEndsOfTheRoadOpenTheSignIn) {
    struct Case {
        const char* step;
        std::function<void(check_version_test_node*)> call;
        const char* line;  // "_label_log" afterwards
        bool endsRoad;     // sign-in opened, close button shown, progress line hidden
    };
    // Just the first server is filled in, the second keeps its defaults. The list still ends the
    // road, and the log check after the loop looks for the first one.
    std::vector<ST_CHECK_VERSION_SERVER_INFO> servers(2);
    servers[0].name = "一区";
    servers[0].address = "10.0.0.1";
    servers[0].port = 9001;
    std::string address = "http://127.0.0.1:18600/packages/p2.zip";
    // The steps are called on the popup directly, without the relay. An empty line means that the
    // step leaves "_label_log" blank on a fresh popup. Note the two kinds of failure: a package
    // that fails (5 or 6) asks for a restart and opens no sign-in, while a failed check or server
    // list does open it, so the player can still get into the game.
    const std::vector<Case> cases = {
        {"connecting", [](auto* p) { p->on_begin_connect_to_server(); }, "开始连接网关服务器...", false},
        {"analysing", [](auto* p) { p->on_begin_analyzing_version_info(); }, "开始分析版本信息...", false},
        {"nothing to update", [](auto* p) { p->on_analizing_version_info_result(0); }, "分析版本信息完成...", false},
        {"downloading", [](auto* p) { p->on_upgrade_res_version_begin_download(); }, "开始下载资源更新包...", false},
        {"unpacking", [](auto* p) { p->on_upgrade_res_version_begin_unzip(); }, "开始解压...", false},
        {"a package installed", [&](auto* p) { p->on_upgrade_res_version_result(0, address, 2); }, "", false},
        {"a package not downloaded", [&](auto* p) { p->on_upgrade_res_version_result(5, address, 2); },
         "资源更新失败,请重新启动游戏", false},
        {"a package not unpacked", [&](auto* p) { p->on_upgrade_res_version_result(6, address, 2); },
         "资源更新失败,请重新启动游戏", false},
        {"a check error", [](auto* p) { p->on_error(1); }, "检查版本出错", true},
        {"the version request failed", [](auto* p) { p->on_get_version_info_result(1); }, "取版本信息出错", true},
        {"the version reply was no JSON", [](auto* p) { p->on_get_version_info_result(2); }, "取版本信息出错", true},
        {"the version reply unreadable", [](auto* p) { p->on_analizing_version_info_result(4); }, "分析版本信息出错",
         true},
        {"the server list failed", [](auto* p) { p->on_get_server_list_failed(1); }, "", true},
        {"the server list", [&](auto* p) { p->on_get_server_list_ok(servers); },
         "取服务器列表完成!请关闭此窗口进入游戏.", true},
        {"all installed", [](auto* p) { p->on_upgrade_res_version_suc(2); }, "更新资源成功!", true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.step);
        // A fresh popup for each step, so that neither the line nor the visibility left by one
        // step can pass for the work of the next.
        check_version_test_node* popup = openPopup();
        ASSERT_NE(popup, nullptr);
        // Taken after the popup is open, so the difference counts the sign-ins of this one step.
        const size_t before = signIns();
        c.call(popup);
        EXPECT_EQ(text(popup, "_label_log"), c.line);
        EXPECT_EQ(signIns() - before, c.endsRoad ? 1u : 0u);
        EXPECT_EQ(shown(popup, "_btn_close"), c.endsRoad);
        EXPECT_EQ(shown(popup, "_label_progress"), !c.endsRoad);
        EXPECT_TRUE(host().messages().empty());
        // Off the stage before the next round puts its own popup there.
        popup->detach(true);
    }
    // The log gathers the lines of all the rounds, so it can be searched once the loop is done.
    EXPECT_TRUE(log_.contains("server:一区, address=10.0.0.1:9001"));
    EXPECT_TRUE(log_.contains("check_version_test_node::on_error 1"));
    EXPECT_TRUE(
        log_.contains("check_version_test_node::on_upgrade_res_version_result 5, file_name "
                      "http://127.0.0.1:18600/packages/p2.zip, ver 2"));
}

TEST_F(UpdatePopupTest, AnApplicationUpgradeGoesToTheHostAndOpensNoSignIn) {
    check_version_test_node* popup = openPopup();
    ASSERT_NE(popup, nullptr);
    // Status 4 brings the outcome of the version check and its detail says which: 5 is an upgrade
    // of the application, 6 in the tests below a list of packages. "ver" ends up in the line on
    // the popup and "download_url" becomes the argument of the host message.
    relayStatus(4, 5, R"({"ver": 4, "is_debug": 0, "show_ver": "1.4", "desc": "", "download_url": "http://x/a.apk"})");
    EXPECT_EQ(text(popup, "_label_log"), "需要更新程序版本到最新的4");
    ASSERT_EQ(host().messages().size(), 1u);
    EXPECT_EQ(host().messages()[0].name, "updateAPK");
    EXPECT_EQ(host().messages()[0].argument, "http://x/a.apk");
    EXPECT_EQ(signIns(), 0u);
    // With no sign-in and no close button the player cannot go on with the old application.
    EXPECT_FALSE(shown(popup, "_btn_close"));
    EXPECT_TRUE(
        log_.contains("check_version_test_node::on_need_upgrade_app_version app ver 4, base url: http://x/a.apk"));
}

TEST_F(UpdatePopupTest, PackagesToInstallStartTheDownloadWithoutAPress) {
    check_version_test_node* popup = openPopup();
    ASSERT_NE(popup, nullptr);
    serviceEvents();  // the check it started

    // The empty list is relayed first, while the log line is still blank, so the check below can
    // tell that it wrote nothing.
    relayStatus(4, 6, "[]");
    EXPECT_EQ(serviceEvents().size(), 0u);  // nothing to install, nothing asked
    EXPECT_EQ(text(popup, "_label_log"), "");

    relayStatus(4, 6, R"([{"ver": 5, "download_url": "http://g/packages/5.zip"},
                          {"ver": 7, "download_url": "http://g/packages/7.zip"}])");
    EXPECT_EQ(text(popup, "_label_log"), "有2个需要更新的资源文件");
    auto events = serviceEvents();
    // Two packages but one event: the go-ahead covers the whole list and carries no payload, just
    // 1 in p1 and p2.
    ASSERT_EQ(events.size(), 1u);
    EXPECT_EQ(events[0]->type, EVENT_ALLOW_DOWNLOAD);
    EXPECT_EQ((std::vector<int>{events[0]->p1, events[0]->p2, events[0]->length}), (std::vector<int>{1, 1, 0}));
    EXPECT_EQ(signIns(), 0u);
}

TEST_F(UpdatePopupTest, DownloadProgressReadsInByteUnitsAndMovesTheBarOverHalfASecond) {
    check_version_test_node* popup = openPopup();
    lumen::ProgressBar* bar = barOf(popup);
    ASSERT_NE(bar, nullptr);

    // 3 of 12 MB is 25 percent. The move takes half a second, so the bar stands at 12.5 after 0.25
    // s and at 25 after 0.5 s. The popup shows the speed as 512KB while the log keeps the plain
    // 524288 bytes.
    relayProgress(EVENT_DOWNLOAD_PROGRESS, download("2.zip", 3 * kMB, 12 * kMB, 512 * kKB));
    EXPECT_EQ(text(popup, "_label_progress"), "下载:2.zip 速度:512KB 进度:3MB/12MB");
    EXPECT_TRUE(
        log_.contains("check_version_test_node::on_upgrade_res_version_download_status, (3145728)/(12582912)-"
                      "(524288)b/s"));
    // The report only starts the move; the bar does not jump before the clock advances.
    EXPECT_EQ(bar->percent(), 0);
    advance(0.25);
    EXPECT_NEAR(bar->percent(), 12.5, 0.01);
    advance(0.25);
    EXPECT_FLOAT_EQ(bar->percent(), 25);

    // A size that is not known (-1) or 0 changes the line and leaves the bar.
    for (int32_t total : {-1, 0}) {
        // There is no share to work out from such a total, and dividing by 0 must not happen. No
        // action may be started, and half a second later, when a move would have finished, the bar
        // is still at the 25 from before.
        SCOPED_TRACE(total);
        relayProgress(EVENT_DOWNLOAD_PROGRESS, download("2.zip", 4 * kMB, total, 0));
        EXPECT_EQ(bar->runningActionCount(), 0u);
        advance(0.5);
        EXPECT_FLOAT_EQ(bar->percent(), 25);
    }
    // Compares the beginning of the line only: rfind with position 0 gives 0 exactly when the text
    // starts with it. What stands after the slash for a total of 0 is left open.
    EXPECT_EQ(text(popup, "_label_progress").rfind("下载:2.zip 速度:0Byte 进度:4MB/", 0), 0u);
}

TEST_F(UpdatePopupTest, UnpackingMovesTheBarByEntriesAndShowsTheNewLocalVersion) {
    check_version_test_node* popup = openPopup();
    lumen::ProgressBar* bar = barOf(popup);
    ASSERT_NE(bar, nullptr);
    // Changed after the popup has entered the stage, where it read the versions for its label. The
    // 2 can therefore appear only if the unpacking report makes it read them again.
    global_config::share()->l_res_ver = 2;

    // The share has to be taken without losing the fraction: 3 / 10 in whole numbers is 0 and the
    // bar would not move. At 30 percent, half of the half second brings it to 15.
    relayProgress(EVENT_UNZIP_PROGRESS, entry(3, 10, "Json/tip.json"));
    EXPECT_EQ(text(popup, "_label_progress"), "解压:Json/tip.json 进度:3/10");
    EXPECT_EQ(text(popup, "_label_local_info"), "本地APP版本1 本地资源版本2");
    advance(0.25);
    EXPECT_NEAR(bar->percent(), 15, 0.01);
    advance(0.25);
    EXPECT_FLOAT_EQ(bar->percent(), 30);  // 3 of 10 is 30, not 0

    // 0 of 0 has no share either, so this must neither divide nor send the bar back to 0.
    relayProgress(EVENT_UNZIP_PROGRESS, entry(0, 0, "empty.zip"));  // no entries: the bar stays
    advance(0.5);
    EXPECT_FLOAT_EQ(bar->percent(), 30);
}

TEST_F(UpdatePopupTest, AReportDuringAMoveTakesOverFromWhereTheBarStands) {
    check_version_test_node* popup = openPopup();
    lumen::ProgressBar* bar = barOf(popup);
    ASSERT_NE(bar, nullptr);
    auto half = entry(5, 10, "a");
    auto all = entry(10, 10, "b");
    // These records live on the test's stack and are passed by address, straight to the popup and
    // not through the relay.
    popup->on_upgrade_res_version_unzip_status(&half);
    advance(0.25);  // halfway to 50
    // The bar is at 25 here, half of the way to 50. The second report has to stop the first move,
    // or two actions would set the percentage against each other; that is why exactly one may be
    // running.
    popup->on_upgrade_res_version_unzip_status(&all);
    EXPECT_EQ(bar->runningActionCount(), 1u);
    advance(0.25);
    // The new move goes from 25 to 100 in its own half second, so halfway it stands at 25 + 75 *
    // 0.5 = 62.5.
    EXPECT_NEAR(bar->percent(), 25 + (100 - 25) * 0.5, 0.01);
    advance(0.25);
    EXPECT_FLOAT_EQ(bar->percent(), 100);
    advance(0.25);
    EXPECT_FLOAT_EQ(bar->percent(), 100);  // the first move, had it run on, would have ended at 50
}

TEST_F(UpdatePopupTest, AHiddenBarStartsAgainFromZero) {
    check_version_test_node* popup = openPopup();
    lumen::ProgressBar* bar = barOf(popup);
    ASSERT_NE(bar, nullptr);
    auto unpacked = entry(8, 10, "a");
    // 8 of 10 leaves the bar at 80 after the half second, well away from 0, so the restart below
    // cannot be mistaken for a bar that had not moved.
    popup->on_upgrade_res_version_unzip_status(&unpacked);
    advance(0.5);
    std::vector<ST_CHECK_VERSION_SERVER_INFO> none;
    // Even an empty server list ends the road, and the end of the road hides the bar.
    popup->on_get_server_list_ok(none);
    EXPECT_FALSE(bar->visible());

    auto next = download("3.zip", 1, 2, 1);
    popup->on_upgrade_res_version_download_status(&next);
    EXPECT_TRUE(bar->visible());
    // Read before the clock moves: a bar that went on from where it was would still show 80. From
    // 0, the 1 of 2 bytes then takes it to 50.
    EXPECT_EQ(bar->percent(), 0);
    advance(0.5);
    EXPECT_FLOAT_EQ(bar->percent(), 50);
}

TEST_F(UpdatePopupTest, TheRoadThroughTheRelayEndsWithTheSignInAndTheClose) {
    check_version_test_node* popup = openPopup();
    ASSERT_NE(popup, nullptr);
    // Removes the check posted when the popup was built, so that the count at the end covers the
    // go-ahead alone.
    serviceEvents();
    std::vector<std::string> lines;
    // Records the line after every status, changed or not, so lines has one entry for each call of
    // step. this-> is needed because the parameter text hides the helper of that name.
    auto step = [&](int status, int detail, const std::string& text) {
        relayStatus(status, detail, text);
        lines.push_back(this->text(popup, "_label_log"));
    };
    step(1, 0, "");
    step(3, 0, "");
    step(4, 6, R"([{"ver": 2, "download_url": "http://g/packages/2.zip"}])");
    relayProgress(EVENT_UNZIP_PROGRESS, entry(0, 2, "Json/"));
    relayProgress(EVENT_UNZIP_PROGRESS, entry(1, 2, "Json/tip.json"));
    // "n_l_res_ver" is the version now installed. It goes into global_config and from there into
    // the label with the local versions, while the log line stays as it was; this is why the line
    // about one package appears twice in a row below.
    step(10, 0, R"({"error_file_n": "http://g/packages/2.zip", "n_l_res_ver": 2, "curl_code": 0})");
    EXPECT_EQ(text(popup, "_label_local_info"), "本地APP版本1 本地资源版本2");
    EXPECT_EQ(signIns(), 0u);
    EXPECT_FALSE(shown(popup, "_btn_close"));
    // Status 11 brings the server list, and only with it does the road end; after the installed
    // package the sign-in count was still 0 and the close button hidden.
    step(11, 0, R"([{"id": 1, "name": "s1", "address": "127.0.0.1", "port": 18500}])");
    EXPECT_EQ(lines,
              (std::vector<std::string>{"开始连接网关服务器...", "开始分析版本信息...", "有1个需要更新的资源文件",
                                        "有1个需要更新的资源文件", "取服务器列表完成!请关闭此窗口进入游戏."}));
    EXPECT_EQ(global_config::share()->l_res_ver, 2);
    EXPECT_EQ(serviceEvents().size(), 1u);  // the go-ahead for the one package
    EXPECT_EQ(signIns(), 1u);
    EXPECT_TRUE(shown(popup, "_btn_close"));
    EXPECT_FALSE(shown(popup, "_label_progress"));
    EXPECT_FALSE(popup->progressBar()->visible());
}

TEST_F(UpdatePopupTest, TheCloseButtonWorksOnceTheRoadHasEndedAndClosesWithItsTimeline) {
    lumen::Node* under = lumen::Layer::create();
    auto* below = lumen::Button::create("below");
    int belowPresses = 0;
    // A press target for the button below. The test keeps a reference to it for as long as the
    // button may call it, and the count itself lives outside in belowPresses.
    struct Counter : lumen::Ref {
        int* presses;
        void hit(lumen::Ref*, unsigned) { ++*presses; }
    };
    lumen::RefPtr<Counter> counter = lumen::make<Counter>();
    counter->presses = &belowPresses;
    below->setPreferredSize(lumen::Size(320, 480));
    // The button's position is the very point tapped later, so a tap that got past the popup would
    // be counted.
    below->setPosition(160, 240);
    below->addHandler(counter.get(), control_selector(Counter::hit), lumen::kUpInside, "under_click");
    under->addChild(below);
    putOnStage(under);
    check_version_test_node* popup = openPopup();
    ASSERT_NE(popup, nullptr);
    // Keeps the popup alive after closing has taken it off the stage, so its parent, its delegate
    // and the notifier can still be looked at.
    lumen::RefPtr<check_version_test_node> keep = popup;

    EXPECT_FALSE(press(popup, "onNextClick"));  // hidden until the road ends
    tap(lumen::Point(160, 240));
    EXPECT_EQ(belowPresses, 0);  // the popup keeps the screen below out of reach

    // A failed server list is the shortest way to the end of the road: it shows the close button
    // without a server being needed.
    popup->on_get_server_list_failed(2);
    EXPECT_TRUE(press(popup, "onNextClick"));
    EXPECT_EQ(popup->parent(), scene());  // "close" plays first
    // Partway through the timeline the popup must still be there. It leaves the stage when "close"
    // has finished, which the twenty frames below give it time for.
    advance(0.1);
    EXPECT_EQ(popup->parent(), scene());
    stepFrames(20);
    EXPECT_EQ(popup->parent(), nullptr);
    EXPECT_EQ(popup->getAnimationManager()->delegate(), nullptr);      // off the stage, it hears no more
    EXPECT_EQ(CFSocketConnectLog::CreateNew()->GetNotifier(), popup);  // until it is destroyed
    // Gives up the last reference, so the popup is destroyed here. Its destruction has to clear
    // the notifier, or the logic service would be left with a pointer to a dead object.
    keep = nullptr;
    EXPECT_EQ(CFSocketConnectLog::CreateNew()->GetNotifier(), nullptr);
}

TEST_F(UpdatePopupTest, ADestroyedPopupLeavesAnotherNotifierInPlace) {
    QuietNotifier other;
    {
        lumen::RefPtr<check_version_test_node> popup = check_version_test_node::createCCBNodeAndAnmitionmanage();
        ASSERT_TRUE(popup);
        // Another notifier takes over while the popup is alive. When the popup goes, it may clear
        // the notifier only if that is still itself.
        CFSocketConnectLog::CreateNew()->SetNotifier(&other);
    }
    // The RefPtr is gone by now, but the factory's reference lasts until the engine's next step,
    // so this is where the popup is really destroyed.
    engine().step(1.0 / 60);  // the factory's autorelease
    EXPECT_EQ(CFSocketConnectLog::CreateNew()->GetNotifier(), &other);
    // other is a local of this test and the service outlives it, so it has to be unregistered
    // before the test returns.
    CFSocketConnectLog::CreateNew()->SetNotifier(nullptr);
}

// The board is built from the same layout as the popup, so its close button must work at once,
// without a version check or a road that has to end first.
TEST_F(UpdatePopupTest, TheBoardOnTheSameLayoutOnlyCloses) {
    GameNoticeBoardNode* board = GameNoticeBoardNode::createCCBNodeAndAnmitionmanage();
    ASSERT_NE(board, nullptr);
    putOnStage(board);
    lumen::RefPtr<GameNoticeBoardNode> keep = board;
    EXPECT_EQ(LayoutProbe::bindingsOf(board).size(), 1u);  // the close handler, no member
    EXPECT_EQ(serviceEvents().size(), 0u);                 // it starts no check
    EXPECT_TRUE(fire(board, "onNextClick"));
    // As with the popup, the press starts the "close" timeline and the board stays on the stage
    // until that has run out.
    EXPECT_EQ(board->parent(), scene());
    stepFrames(20);
    EXPECT_EQ(board->parent(), nullptr);
}

// The login screen as the game starts it.
class LoginUpdatePopupTest : public GameTest {};

// Here the test neither builds the popup nor sets the notifier; both must come from the login
// screen itself during launch.
TEST_F(LoginUpdatePopupTest, TheLoginScreenLaysThePopupOverItselfAsTheUpdateNotifier) {
    launch();
    auto* login = dynamic_cast<LoginLayer*>(root()->getCurrLayer());
    ASSERT_NE(login, nullptr);
    auto* popup = findFirst<check_version_test_node>(login);
    ASSERT_NE(popup, nullptr);
    EXPECT_EQ(popup->parent(), login);
    // The last child is the one on top, so the popup has to be added after the rest of the screen
    // to cover it.
    EXPECT_EQ(login->children().back(), popup);  // over everything of the screen
    EXPECT_EQ(CFSocketConnectLog::CreateNew()->GetNotifier(), popup);
    // The bar is made when the popup enters the stage, so having one shows that the popup is
    // really on it and not just built.
    EXPECT_NE(popup->progressBar(), nullptr);
}
