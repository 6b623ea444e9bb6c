/*
 * Checks the lookup and the changes made through the engine's file layer, using real files in a
 * packaged asset folder and a writable folder. A test puts files in place, sets the search paths
 * and then reads by short name, so the result shows which folder won. The later tests cover names
 * that are refused, folder permissions, the generation counter that moves with changes, and the
 * stamps that tell one state of a file from another.
 */
#include <sys/stat.h>

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "support/EngineTest.h"

class FilesTest : public EngineTest {
protected:
    lumen::Files& files() { return engine().files(); }
};

TEST_F(FilesTest, SearchListIsWritableThenAssetsThenTheTwoRoots) {
    files().setSearchPaths({"ccbResources/resources-ipad/", "Json", "/opt/absolute"});
    // The given list is walked twice, first under the writable folder and then under the assets. A
    // relative path gets the folder in front and a closing slash; an absolute one is taken as it
    // is, so it shows up in both walks. The bare roots come last, again with the writable one
    // first.
    const std::vector<std::string> expected = {
        writable_ + "ccbResources/resources-ipad/",
        writable_ + "Json/",
        "/opt/absolute/",
        assets_ + "ccbResources/resources-ipad/",
        assets_ + "Json/",
        "/opt/absolute/",
        writable_,
        assets_,
    };
    EXPECT_EQ(files().searchPaths(), expected);

    // A root is not added again when a given path already is it.
    files().setSearchPaths({assets_});
    // The asset root is there twice because of the two walks, and only the writable root is added
    // at the end.
    EXPECT_EQ(files().searchPaths(), (std::vector<std::string>{assets_, assets_, writable_}));
}

TEST_F(FilesTest, DownloadedFileHidesThePackagedOne) {
    writeAsset("Json/card.json", "packaged");
    writeAsset("Json/only_packaged.json", "old");
    writeAsset("root.json", "at the root");
    writeAsset("settings.json", "packaged settings");
    writeWritable("settings.json", "deployed settings");
    writeWritable("Json/card.json", "downloaded");
    files().setSearchPaths({"Json"});
    EXPECT_EQ(files().readAll("card.json"), "downloaded");
    EXPECT_EQ(files().readAll("only_packaged.json"), "old");
    // Found through the bare asset root at the end of the list, since neither Json folder has it.
    EXPECT_EQ(files().readAll("root.json"), "at the root");
    EXPECT_EQ(files().readAll("settings.json"), "deployed settings");
    // A missing file reads as empty text, just like an empty file, so exists() is needed to tell
    // them apart.
    EXPECT_EQ(files().readAll("missing.json"), "");
    EXPECT_FALSE(files().exists("missing.json"));
    EXPECT_EQ(files().resolve("card.json"), writable_ + "Json/card.json");
}

TEST_F(FilesTest, WritingAFileRefreshesTheLookup) {
    writeAsset("Json/tip.json", "packaged");
    files().setSearchPaths({"Json"});
    // This read settles the name on the packaged copy. If the write or the removal below left that
    // answer in place, the later reads would return the wrong file.
    EXPECT_EQ(files().readAll("tip.json"), "packaged");
    ASSERT_TRUE(files().createDirectory("Json"));
    // The length of 9 is needed: without it the string would end at the zero byte after "new". The
    // read below must return all nine bytes.
    ASSERT_TRUE(files().writeFile("Json/tip.json", std::string("new\0bytes", 9)));
    EXPECT_EQ(files().readAll("tip.json"), std::string("new\0bytes", 9));
    ASSERT_TRUE(files().removeFile("Json/tip.json"));
    EXPECT_EQ(files().readAll("tip.json"), "packaged");
}

TEST_F(FilesTest, NamesFromDataCannotLeaveTheGameFolders) {
    writeAsset("secret.txt", "x");
    files().setSearchPaths({"Json"});
    // The file exists in the asset root, so "../secret.txt" seen from Json would reach it; the
    // empty result comes from the refusal and not from a missing file. The last name is refused as
    // well, although its ".." would only lead back to the starting folder.
    for (const char* name : {"../secret.txt", "Json/../../secret.txt", "..", "/etc/passwd", "a/../secret.txt"}) {
        SCOPED_TRACE(name);
        log_.clear();
        EXPECT_EQ(files().resolve(name), "");
        EXPECT_EQ(log_.count(lumen::LogLevel::Error), 1u);
    }
    EXPECT_TRUE(lumen::Files::isSafeName("a..b/c..json"));  // dots inside a name are fine

    EXPECT_FALSE(files().writeFile("../outside.txt", "x"));
    EXPECT_FALSE(files().writeFile("/tmp/outside.txt", "x"));
    EXPECT_FALSE(files().createDirectory("down_temp/../../x"));
    // An absolute path is judged by the folder it lies in: the asset root is refused for a
    // removal, while the writable folder is accepted for the write that follows.
    EXPECT_FALSE(files().removeFile(assets_ + "secret.txt"));
    EXPECT_TRUE(files().writeFile(writable_ + "inside.txt", "ok"));  // absolute inside is fine
}

TEST_F(FilesTest, FoldersAreCreatedWithMode0755UnderTheProcessMask) {
    // The mask belongs to the whole process, so it is fixed for this one call and put back at
    // once. 022 takes away only write rights for group and others, which leaves 0755 whole; a mask
    // of 077 would leave 0700.
    mode_t old = umask(022);
    ASSERT_TRUE(files().createDirectory("down_temp/a/b"));
    umask(old);
    struct stat st;
    ASSERT_EQ(stat((writable_ + "down_temp/a/b").c_str(), &st), 0);
    EXPECT_EQ(st.st_mode & 0777, 0755u);
    EXPECT_TRUE(files().createDirectory("down_temp/a/b"));  // already there
}

TEST_F(FilesTest, GenerationMovesWithEveryChangeThroughTheFileLayer) {
    writeAsset("Json/tip.json", "packaged");
    struct Step {
        const char* name;
        std::function<void()> run;
        bool moves;
    };
    // The steps run in this order on shared folders: the write needs the folder made before it,
    // and the removal needs the file just written. Lookups, reads and refused writes leave the
    // number alone. Setting a root to the value it already has still counts as a change.
    const Step steps[] = {
        {"search paths", [&] { files().setSearchPaths({"Json"}); }, true},
        {"a lookup", [&] { files().resolve("tip.json"); }, false},
        {"a read", [&] { files().readAll("tip.json"); }, false},
        {"a folder", [&] { files().createDirectory("Json"); }, true},
        {"a write", [&] { files().writeFile("Json/tip.json", "downloaded"); }, true},
        {"a removal", [&] { files().removeFile("Json/tip.json"); }, true},
        {"a purge", [&] { files().purgeCache(); }, true},
        {"a refused write", [&] { files().writeFile("../tip.json", "x"); }, false},
        {"the writable folder", [&] { files().setWritablePath(writable_); }, true},
        {"the asset root", [&] { files().setAssetRoot(assets_); }, true},
    };
    for (const auto& step : steps) {
        SCOPED_TRACE(step.name);
        const uint64_t before = files().generation();
        step.run();
        // Only a difference is checked, not its size, so one step may move the number more than
        // once.
        EXPECT_EQ(files().generation() != before, step.moves);
    }
}

TEST_F(FilesTest, AStampShowsARewriteAndAReplacement) {
    const std::string path = writeWritable("tip.json", "abc");
    EXPECT_FALSE(lumen::Files::stampOf(writable_ + "missing.json").exists);
    EXPECT_FALSE(lumen::Files::stampOf("").exists);
    EXPECT_FALSE(lumen::Files::stampOf(writable_).exists);  // a folder is no file
    const lumen::Files::Stamp first = lumen::Files::stampOf(path);
    EXPECT_TRUE(first.exists);
    EXPECT_EQ(first.size, 3);
    EXPECT_EQ(lumen::Files::stampOf(path), first);

    // The length goes from 3 to 4, so the stamps differ even if both writes fall into the same
    // tick of the file clock.
    writeWritable("tip.json", "abcd");  // in place, another size
    const lumen::Files::Stamp rewritten = lumen::Files::stampOf(path);
    EXPECT_NE(rewritten, first);
    ASSERT_TRUE(files().writeFile("tip.json", "wxyz"));  // the same size, another file renamed over it
    // Both contents are four bytes long, so the size cannot show the change. The old file still
    // exists while the new one is written beside it, so the two cannot share an inode number.
    EXPECT_NE(lumen::Files::stampOf(path).inode, rewritten.inode);
}
