/*
 * Reads files through FileUtil::loadFileToPath and checks the bytes, the choice between copies and
 * the refusals. A name that gives no content, be it absent, empty, a folder or out of bounds,
 * yields empty text, so only the log tells a refused name from an empty file.
 */
#include <string>

#include "Util/FileUtil.h"
#include "support/EngineTest.h"

using lumen::LogLevel;

using FileUtilTest = EngineTest;

TEST_F(FileUtilTest, LoadsTheExactBytesOfAFile) {
    // The explicit length keeps the zero bytes, at the first of which a plain literal would stop.
    // The twelfth byte is the literal's own terminator.
    const std::string small("\0card\0\xff\xfe\r\n\0", 12);
    writeAsset("table/card.bin", small);
    EXPECT_EQ(FileUtil::loadFileToPath("table/card.bin"), small);

    // Larger than any single read: every byte, NULs included, in order.
    std::string large;
    for (int i = 0; i < 200003; ++i) large.push_back(static_cast<char>(i * 7 % 256));
    writeAsset("battle/tutorial.bin", large);
    const std::string loaded = FileUtil::loadFileToPath("battle/tutorial.bin");
    EXPECT_EQ(loaded.size(), large.size());
    // Compared as a bool, so that a failure does not print 200003 bytes.
    EXPECT_TRUE(loaded == large);

    writeAsset("empty.json", "");
    EXPECT_EQ(FileUtil::loadFileToPath("empty.json"), "");
}

TEST_F(FileUtilTest, MissingFilesGiveEmptyText) {
    EXPECT_EQ(FileUtil::loadFileToPath("table/none.json"), "");
    EXPECT_EQ(FileUtil::loadFileToPath(""), "");
    TempDir::makeDirs(assets_ + "table/folder");
    EXPECT_EQ(FileUtil::loadFileToPath("table/folder"), "");
}

TEST_F(FileUtilTest, ADownloadedFileHidesThePackagedOne) {
    engine().files().setSearchPaths({"res/"});
    writeAsset("res/strings.json", "packaged");
    writeAsset("server.json", "root");
    EXPECT_EQ(FileUtil::loadFileToPath("strings.json"), "packaged");
    EXPECT_EQ(FileUtil::loadFileToPath("server.json"), "root");

    writeWritable("res/strings.json", "downloaded");
    engine().files().purgeCache();
    EXPECT_EQ(FileUtil::loadFileToPath("strings.json"), "downloaded");
}

TEST_F(FileUtilTest, NamesLeavingTheGameFoldersAreRefused) {
    // Each of these names an existing file.
    TempDir::writeFile(root_.path() + "/outside.txt", "secret");
    const std::string inside = writeAsset("table/card.json", "{}");
    const std::string names[] = {"../outside.txt", "table/../../outside.txt", inside, "/etc/passwd"};
    for (const auto& name : names) {
        SCOPED_TRACE(name);
        // Cleared for each name, so the count below shows exactly one error per refusal.
        log_.clear();
        EXPECT_EQ(FileUtil::loadFileToPath(name), "");
        EXPECT_EQ(log_.count(LogLevel::Error), 1u);
    }
}
