// The update road from a fresh writable folder, as a player's first start
// plays it: the game launched on its packaged resources, the bundled gate
// with the demo's root (one package of resource version 2) on its own
// thread over loopback, and what the login screen's update popup shows at
// each step. A second start finds the package installed and asks for none.
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "GameData/LoadConfig.h"
#include "GameData/global_config.h"
#include "LoginScene/LoginLayer.h"
#include "LoginScene/check_version_test_node.h"
#include "MainScene.h"
#include "ServiceBaseLib/CFSocketConnectLog.h"
#include "ServiceBaseLib/check_version_keys.h"
#include "server/gate/GateCatalog.h"
#include "server/gate/GateServer.h"
#include "server/gate/SampleRoot.h"
#include "support/GameTest.h"
#include "support/TempDir.h"

namespace {

// Hands every step to the popup and, after each, notes each of the popup's
// lines that the step changed, so the lines come out in the order the
// player saw them even when one frame relays several steps.
class LineRecorder : public icheck_version_notifier {
public:
    LineRecorder(check_version_test_node* popup, const std::vector<lumen::Label*>& labels) : popup_(popup) {
        for (lumen::Label* label : labels) labels_.push_back({label, label->getString()});
    }

    void on_begin_connect_to_server() override {
        after([&] { popup_->on_begin_connect_to_server(); });
    }
    void on_error(EM_CHECK_VERSION_STATUS_ERROR_TYPE code) override {
        after([&] { popup_->on_error(code); });
    }
    void on_get_version_info_result(EM_CHECK_VERSION_VERSION_INFO_GET_RESULT_FLAG flag) override {
        after([&] { popup_->on_get_version_info_result(flag); });
    }
    void on_begin_analyzing_version_info() override {
        after([&] { popup_->on_begin_analyzing_version_info(); });
    }
    void on_need_upgrade_app_version(ST_CHECK_VERSION_APP_VERSION_INFO& info) override {
        after([&] { popup_->on_need_upgrade_app_version(info); });
    }
    void on_analizing_version_info_result(EM_CHECK_VERSION_ANALYZING_VERSION_RESULT_FLAG flag) override {
        after([&] { popup_->on_analizing_version_info_result(flag); });
    }
    void on_need_upgrade_res_version(std::vector<ST_CHECK_VERSION_RES_VERSION_INFO>& list) override {
        after([&] { popup_->on_need_upgrade_res_version(list); });
    }
    void on_upgrade_res_version_result(EM_CHECK_VERSION_RES_UPGRADING_RESULT_FLAG flag, std::string& address,
                                       int ver) override {
        after([&] { popup_->on_upgrade_res_version_result(flag, address, ver); });
    }
    void on_upgrade_res_version_begin_download() override {
        after([&] { popup_->on_upgrade_res_version_begin_download(); });
    }
    void on_upgrade_res_version_download_status(ST_HTTP_CLIENT_DOWNLOAD_PROGRESS_INFO* info) override {
        after([&] { popup_->on_upgrade_res_version_download_status(info); });
    }
    void on_upgrade_res_version_begin_unzip() override {
        after([&] { popup_->on_upgrade_res_version_begin_unzip(); });
    }
    void on_upgrade_res_version_unzip_status(ST_UNZIP_CLIENT_UNZIP_PROGRESS_INFO* info) override {
        after([&] { popup_->on_upgrade_res_version_unzip_status(info); });
    }
    void on_upgrade_res_version_suc(int ver) override {
        after([&] { popup_->on_upgrade_res_version_suc(ver); });
    }
    void on_get_server_list_failed(int code) override {
        after([&] { popup_->on_get_server_list_failed(code); });
    }
    void on_get_server_list_ok(std::vector<ST_CHECK_VERSION_SERVER_INFO>& list) override {
        after([&] { popup_->on_get_server_list_ok(list); });
    }

    std::vector<std::string> lines;

private:
    template <class Step>
    void after(Step step) {
        step();
        for (Shown& shown : labels_) {
            if (shown.label->getString() == shown.text) continue;
            shown.text = shown.label->getString();
            lines.push_back(shown.text);
        }
    }

    struct Shown {
        lumen::RefPtr<lumen::Label> label;
        std::string text;
    };
    lumen::RefPtr<check_version_test_node> popup_;
    std::vector<Shown> labels_;
};

}  // namespace

class UpdateRoadTest : public GameTest {
protected:
    void SetUp() override {
        GameTest::SetUp();
        std::string error;
        ASSERT_TRUE(gameserver::SampleRoot::ensure(gateRoot_.path(), error)) << error;
        gameserver::GateCatalog catalog;
        ASSERT_TRUE(catalog.load(gateRoot_.path(), error)) << error;
        gate_ = std::make_unique<gameserver::GateServer>(std::move(catalog), gateRoot_.path());
        ASSERT_TRUE(gate_->bind(0));
        gate_->setIntercept([this](const httplib::Request& request, httplib::Response&) {
            std::lock_guard<std::mutex> lock(mutex_);
            if (request.path == std::string("/") + check_version_keys::kGetVersion) {
                askedResVer_.push_back(request.get_param_value(check_version_keys::kClientResVer));
            }
            if (request.method == "GET") paths_.push_back(request.path);
            return false;  // the gate answers
        });
        gateThread_ = std::thread([this] { gate_->run(); });
        writeWritable(global_config::kSettingsFile, "{\"gate_host\": \"" + gate_->baseAddress() + "\"}");
    }
    void TearDown() override {
        if (gate_) gate_->stop();
        if (gateThread_.joinable()) gateThread_.join();
        GameTest::TearDown();
    }

    // Launches (or starts again) and plays the road until the popup shows its
    // close button: the popup's local-version line on entering, then the
    // lines each step changed.
    std::vector<std::string> playRoad(bool again) {
        if (again) {
            relaunch();
        } else {
            launch();
        }
        auto* login = dynamic_cast<LoginLayer*>(root()->getCurrLayer());
        check_version_test_node* popup = login != nullptr ? findFirst<check_version_test_node>(login) : nullptr;
        if (popup == nullptr) {
            ADD_FAILURE() << "no update popup over the login screen";
            return {};
        }
        // The popup has only posted the check so far: nothing is relayed
        // before the first frame.
        std::vector<lumen::Label*> labels;
        for (const char* name : {"_label_log", "_label_progress", "_label_local_info"}) {
            auto* label = dynamic_cast<lumen::Label*>(findMember(popup, name));
            if (label == nullptr) ADD_FAILURE() << "no line " << name;
            if (label != nullptr) labels.push_back(label);
        }
        // What the popup showed on entering, then each step's lines.
        std::vector<std::string> lines;
        if (!labels.empty()) lines.push_back(labels.back()->getString());
        LineRecorder recorder(popup, labels);
        CFSocketConnectLog::CreateNew()->SetNotifier(&recorder);
        lumen::Node* close = findMember(popup, "_btn_close");
        EXPECT_TRUE(pumpNetworkUntil([&] { return close != nullptr && close->visible(); }, 20));
        CFSocketConnectLog::CreateNew()->SetNotifier(popup);
        lines.insert(lines.end(), recorder.lines.begin(), recorder.lines.end());
        return lines;
    }

    std::vector<std::string> paths() {
        std::lock_guard<std::mutex> lock(mutex_);
        return paths_;
    }
    std::vector<std::string> askedResVer() {
        std::lock_guard<std::mutex> lock(mutex_);
        return askedResVer_;
    }

    TempDir gateRoot_;
    std::unique_ptr<gameserver::GateServer> gate_;
    std::thread gateThread_;
    std::mutex mutex_;
    std::vector<std::string> paths_;
    std::vector<std::string> askedResVer_;
};

TEST_F(UpdateRoadTest, AFirstStartInstallsThePackageAndTheNextStartAsksForNone) {
    const std::string package = std::string("/packages/") + gameserver::SampleRoot::kPackageFile;
    std::vector<std::string> lines = playRoad(false);
    // The package has two entries: the folder "Json/" and "Json/tip.json".
    // The package holds two entries, the folder "Json/" and "Json/tip.json",
    // each reported as it starts.
    const std::vector<std::string> expected = {
        "本地APP版本1 本地资源版本1", "开始连接网关服务器...",
        "开始分析版本信息...",        "有1个需要更新的资源文件",
        "解压:Json/ 进度:0/2",        "解压:Json/tip.json 进度:1/2",
        "本地APP版本1 本地资源版本2", "取服务器列表完成!请关闭此窗口进入游戏.",
    };
    EXPECT_EQ(lines, expected);
    EXPECT_EQ(paths(), (std::vector<std::string>{"/get_version", package, "/get_server_list"}));

    // The tip table now comes from the writable folder, and the version stays.
    EXPECT_EQ(engine().files().resolve("tip.json"), writable_ + "Json/tip.json");
    lumen::Array* tips = LoadConfig::loadJsonToArray("tip.json");
    ASSERT_NE(tips, nullptr);
    ASSERT_GT(tips->count(), 0u);
    auto* first = tips->at<lumen::Dictionary>(0);
    ASSERT_NE(first, nullptr);
    auto* text = first->get<lumen::String>("str");
    ASSERT_NE(text, nullptr);
    EXPECT_EQ(text->text(), "更新完成:新的资源已经生效。");
    EXPECT_EQ(engine().userDefaults().getInteger(global_config::kLocalResVerKey), gameserver::SampleRoot::kPackageVer);
    EXPECT_FALSE(engine().files().exists("down_temp/" + std::string(gameserver::SampleRoot::kPackageFile)));

    lines = playRoad(true);
    EXPECT_EQ(askedResVer(), (std::vector<std::string>{"1", "2"}));
    EXPECT_EQ(paths(), (std::vector<std::string>{"/get_version", package, "/get_server_list", "/get_version",
                                                 "/get_server_list"}));
    EXPECT_EQ(lines, (std::vector<std::string>{"本地APP版本1 本地资源版本2", "开始连接网关服务器...",
                                               "开始分析版本信息...", "取服务器列表完成!请关闭此窗口进入游戏."}));
}
