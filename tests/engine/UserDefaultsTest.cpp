/*
 * Checks that the key-value store keeps flushed values and starts from defaults when its file
 * cannot be parsed. A reload plays the part of a restart: it drops what is held in memory and
 * reads the file again.
 */
#include "support/EngineTest.h"

using UserDefaultsTest = EngineTest;

TEST_F(UserDefaultsTest, FlushedValuesSurviveARestartAndUnflushedOnesDoNot) {
    auto& store = engine().userDefaults();
    EXPECT_EQ(store.getInteger("service_id"), 0);
    EXPECT_EQ(store.getInteger("service_id", 3), 3);
    EXPECT_EQ(store.getString("local_res_ver"), "");
    store.setInteger("service_id", 2);
    store.setString("local_res_ver", "1.0.7");
    ASSERT_TRUE(store.flush());
    store.setInteger("service_id", 9);  // never flushed

    store.reload();
    EXPECT_EQ(store.getInteger("service_id"), 2);
    EXPECT_EQ(store.getString("local_res_ver"), "1.0.7");
    // A key of the other kind reads as the fallback.
    EXPECT_EQ(store.getInteger("local_res_ver", -1), -1);
    EXPECT_EQ(store.getString("service_id", "none"), "none");
}

TEST_F(UserDefaultsTest, DamagedFileStartsFromDefaults) {
    const std::string damaged[] = {
        "{\"service_id\": 4,",
        R"({"service_id": 4, "x": )" + std::string(1200, '[') + std::string(1200, ']') + "}",  // nested too deep
    };
    for (const std::string& text : damaged) {
        SCOPED_TRACE(text.substr(0, 30));
        // Cleared for each text, so the count of one error below belongs to this reload alone.
        log_.clear();
        writeWritable(lumen::UserDefaults::kFileName, text);
        auto& store = engine().userDefaults();
        store.reload();
        EXPECT_EQ(store.getInteger("service_id", 0), 0);
        EXPECT_EQ(log_.count(lumen::LogLevel::Error), 1u);
        // The store must stay usable after the damage: a flush replaces the bad file, and text
        // outside ASCII comes back unchanged.
        store.setString("a_edit", "名字");
        ASSERT_TRUE(store.flush());
        store.reload();
        EXPECT_EQ(store.getString("a_edit"), "名字");
    }
}
