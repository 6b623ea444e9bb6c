#include <string>

#include "GameData/global_config.h"
#include "support/EngineTest.h"

class GlobalConfigTest : public EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        config_ = global_config::share();
        config_->l_res_ver = 1;  // the built-in value of a fresh process
    }
    lumen::UserDefaults& store() { return engine().userDefaults(); }
    // What a restart does: the process starts from the built-in values and
    // reads the store from its file again.
    void restart() {
        config_->l_res_ver = 1;
        store().reload();
        config_->init();
    }
    global_config* config_ = nullptr;
};

TEST_F(GlobalConfigTest, ResourceVersionAcrossRuns) {
    // First run: nothing stored; 1 is stored (not flushed) and kept.
    config_->init();
    EXPECT_EQ(config_->l_res_ver, 1);
    EXPECT_EQ(store().getInteger("local_res_ver"), 1);

    // A package of version 7 was installed in an earlier run.
    store().setInteger("local_res_ver", 7);
    store().flush();
    restart();
    EXPECT_EQ(config_->l_res_ver, 7);

    config_->set_local_res_ver(8);  // higher: stored and flushed
    EXPECT_EQ(config_->l_res_ver, 8);
    EXPECT_TRUE(log_.contains("global_config set_local_res_ver to 8"));
    config_->set_local_res_ver(5);  // lower: memory only
    EXPECT_EQ(config_->l_res_ver, 5);
    EXPECT_EQ(store().getInteger("local_res_ver"), 8);
    restart();
    EXPECT_EQ(config_->l_res_ver, 8);
}

TEST_F(GlobalConfigTest, DefaultsPathsAndGateAddress) {
    config_->init();
    EXPECT_EQ(config_->l_app_ver, 1);
    EXPECT_EQ(config_->l_platform_type, 2);
    EXPECT_EQ(config_->l_platform_id, 2);
    EXPECT_EQ(config_->writable_dir, engine().files().writablePath());
    EXPECT_EQ(config_->gate_host, global_config::kDefaultGateHost);
    EXPECT_TRUE(log_.contains("global_config::init begin"));
    EXPECT_TRUE(log_.contains("global_config::init _writable_dir=" + engine().files().writablePath()));

    // A deployment names its own gate; rubbish keeps the default.
    writeAsset("game_settings.json", R"({"gate_host": "http://gate.example:9000/"})");
    engine().files().purgeCache();
    config_->init();
    EXPECT_EQ(config_->gate_host, "http://gate.example:9000/");
    config_->gate_host = global_config::kDefaultGateHost;
    writeAsset("game_settings.json", R"({"gate_host": 5})");
    engine().files().purgeCache();
    config_->init();
    EXPECT_EQ(config_->gate_host, global_config::kDefaultGateHost);
}

TEST_F(GlobalConfigTest, AppUpdateGoesToTheHost) {
    ST_CHECK_VERSION_APP_VERSION_INFO record;
    record.download_url = "http://127.0.0.1/app-2.apk";
    EXPECT_EQ(config_->show_app_update_by_platform(record), "");
    EXPECT_TRUE(log_.contains("app real url http://127.0.0.1/app-2.apk"));
    auto messages = host().messages();
    ASSERT_EQ(messages.size(), 1u);
    EXPECT_EQ(messages[0].name, "updateAPK");
    EXPECT_EQ(messages[0].argument, "http://127.0.0.1/app-2.apk");
    EXPECT_TRUE(messages[0].twoArguments);
}
