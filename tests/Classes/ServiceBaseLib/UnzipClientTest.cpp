// Unpacking a resource package into the writable folder: folders from the
// entry names, entries that would land outside the folder refused before
// anything of theirs is written, and one progress event per entry.
#include <sys/stat.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "ServiceBaseLib/CFSocketConnectLog.h"
#include "ServiceBaseLib/check_version_records.h"
#include "ServiceBaseLib/check_version_service.h"
#include "ServiceBaseLib/unzip_client.h"
#include "support/EngineTest.h"
#include "support/QueuedRecords.h"
#include "support/ZipMaker.h"

namespace fs = std::filesystem;

namespace {

// A name of `length` bytes made of folders of at most 200 bytes each.
std::string longName(size_t length) {
    std::string name;
    while (name.size() < length) {
        size_t left = length - name.size();
        // Folders are added only while more than 201 bytes are missing, so at least one byte is
        // left for the file and the name never ends in a slash. For 511 bytes this gives two
        // folders of 200 and a file of 109. Short parts matter because common file systems refuse
        // a single part above 255 bytes.
        if (left > 201) {
            name += std::string(200, 'd') + "/";
        } else {
            name += std::string(left, 'f');
        }
    }
    return name;
}

}  // namespace

class UnzipClientTest : public EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        logic_ = CFSocketConnectLog::CreateNew();
        root_ = dir_.path() + "/";
        // The target lies one level below the test's own folder, so an entry that climbs out with
        // "../" lands where pathsUnderRoot still sees it. The closing slash is needed because the
        // tests append entry names directly.
        target_ = root_ + "writable/";
        fs::create_directories(target_);
    }

    bool unpack(const std::vector<ZipMaker::Entry>& entries) {
        // Each call replaces the package of the one before. It is written beside the target, not
        // in it, and pathsUnderRoot skips it by this name.
        std::string zip = root_ + "package.zip";
        EXPECT_TRUE(ZipMaker::write(zip, entries));
        unzip_client client(check_version_service::CreateNew());
        return client.unzip(zip, target_);
    }

    // Every path under the test's folder, relative to it, but the zip.
    std::vector<std::string> pathsUnderRoot() const {
        std::vector<std::string> paths;
        for (const auto& entry : fs::recursive_directory_iterator(root_)) {
            std::string path = fs::relative(entry.path(), root_).generic_string();
            if (path != "package.zip") paths.push_back(path);
        }
        // The directory iterator promises no order, so the paths are sorted, and the lists they
        // are compared with have to be written in sorted order too.
        std::sort(paths.begin(), paths.end());
        return paths;
    }

    // Takes the records off the logic queue, so each call returns only those posted since the
    // last.
    std::vector<ST_UNZIP_CLIENT_UNZIP_PROGRESS_INFO> progress() {
        return takeQueuedRecords<ST_UNZIP_CLIENT_UNZIP_PROGRESS_INFO>(logic_, EVENT_UNZIP_PROGRESS);
    }

    TempDir dir_;
    CFSocketConnectLog* logic_ = nullptr;
    std::string root_;
    std::string target_;
};

TEST_F(UnzipClientTest, EntriesLandUnderTheTargetOrFailThePackageBeforeTheyAreWritten) {
    const std::string name511 = longName(511);
    struct Case {
        const char* what;
        std::vector<ZipMaker::Entry> entries;
        bool ok;
        std::vector<std::string> paths;  // under the test's folder afterwards
    };
    // Only a whole part of ".." is refused, so "x..y" and "..z" pass. For "a/../../x" not even the
    // folder "a" may appear, which shows that the name is checked before any folder is made. In
    // the last case unpacking stops at the bad entry: "ok.txt" remains and "after.txt" is never
    // written.
    const std::vector<Case> cases = {
        {"a file in folders",
         {{"a/b/c.txt", "abc"}},
         true,
         {"writable", "writable/a", "writable/a/b", "writable/a/b/c.txt"}},
        {"a folder entry", {{"a/", ""}}, true, {"writable", "writable/a"}},
        {"dots inside a name are plain", {{"x..y/..z", "z"}}, true, {"writable", "writable/x..y", "writable/x..y/..z"}},
        {"a parent part", {{"../x", "evil"}}, false, {"writable"}},
        {"a parent part deeper in", {{"a/../../x", "evil"}}, false, {"writable"}},
        {"an absolute name", {{"/x", "evil"}}, false, {"writable"}},
        {"a name over the buffer", {{longName(600), "evil"}}, false, {"writable"}},
        {"a name of 512 bytes", {{longName(512), "evil"}}, false, {"writable"}},
        {"entries before a bad one stay",
         {{"ok.txt", "ok"}, {"../x", "evil"}, {"after.txt", "late"}},
         false,
         {"writable", "writable/ok.txt"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // What an earlier case unpacked would otherwise be counted among this one's paths.
        fs::remove_all(target_);
        fs::create_directories(target_);
        EXPECT_EQ(c.ok, unpack(c.entries));
        EXPECT_EQ(c.paths, pathsUnderRoot());
        // The result is dropped on purpose: this only clears the case's events from the logic
        // queue.
        progress();
    }
    // The longest name that fits the buffer with its zero is unpacked.
    EXPECT_TRUE(unpack({{name511, "long"}}));
    // Together with the refused name of 512 bytes this fixes the limit from both sides: 511 bytes
    // and the closing zero fit, one more does not.
    EXPECT_TRUE(fs::is_regular_file(target_ + name511));
}

TEST_F(UnzipClientTest, FilesHoldTheirBytesAndAnExistingFileIsReplaced) {
    // The size is no multiple of kCopyBytes, so 17 bytes remain after three full blocks and a lost
    // or padded tail would be noticed.
    std::string big(3 * unzip_client::kCopyBytes + 17, '\0');
    for (size_t i = 0; i < big.size(); ++i) big[i] = static_cast<char>(i * 31 % 251);
    // The old content is longer than the new, so a file overwritten without being truncated would
    // keep the old tail and fail the comparison.
    TempDir::writeFile(target_ + "Json/tip.json", "an older and much longer table than the new one");
    ASSERT_TRUE(unpack({{"Json/tip.json", "{\"tip\":2}"}, {"big.bin", big}, {"empty.txt", ""}}));
    auto read = [](const std::string& path) {
        std::ifstream in(path, std::ios::binary);
        return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    };
    EXPECT_EQ("{\"tip\":2}", read(target_ + "Json/tip.json"));
    EXPECT_EQ(big, read(target_ + "big.bin"));
    // Reading a missing file gives an empty string as well, so comparing contents would prove
    // nothing here; the file's existence is checked instead.
    EXPECT_TRUE(fs::is_regular_file(target_ + "empty.txt"));
}

TEST_F(UnzipClientTest, FoldersAre0755AndTheProcessMaskIsLeftAlone) {
    // The mask is fixed so that the result does not depend on the shell running the test. umask
    // returns the previous mask, which is why the second call can both restore it and show whether
    // unpacking changed it.
    mode_t before = umask(022);
    ASSERT_TRUE(unpack({{"a/b/c.txt", "abc"}, {"d/", ""}}));
    mode_t during = umask(before);
    EXPECT_EQ(022u, during);
    // "a" and "a/b" exist only because a file's name implies them, while "d" comes from an entry
    // of its own; both ways must give the same mode.
    for (const char* folder : {"a", "a/b", "d"}) {
        struct stat st;
        ASSERT_EQ(0, stat((target_ + folder).c_str(), &st)) << folder;
        EXPECT_EQ(0755u, st.st_mode & 07777) << folder;
    }
}

TEST_F(UnzipClientTest, EachEntryIsReportedWithItsIndexCountAndNameCutTo49) {
    // This name is 64 bytes long, so the reported one must be its first 49, all of them 'L'.
    const std::string longEntry = std::string(60, 'L') + ".txt";
    ASSERT_TRUE(unpack({{"a/", ""}, {"a/one.txt", "1"}, {longEntry, "2"}}));
    auto events = progress();
    // The lines below index three events, so the test has to stop here if fewer arrived. The
    // folder entry counts as one of them.
    ASSERT_EQ(3u, events.size());
    const char* names[] = {"a/", "a/one.txt", nullptr};
    for (int i = 0; i < 3; ++i) {
        EXPECT_EQ(i, events[i].index);
        EXPECT_EQ(3, events[i].count);
    }
    EXPECT_STREQ(names[0], events[0].name);
    EXPECT_STREQ(names[1], events[1].name);
    EXPECT_EQ(longEntry.substr(0, 49), events[2].name);
}

TEST_F(UnzipClientTest, WhatIsNotAZipFailsAndWritesNothing) {
    // An error page saved under the package's name stands for a download that brought something
    // other than a zip.
    std::string page = TempDir::writeFile(root_ + "package.zip", "<html><body>404 Not Found</body></html>");
    unzip_client client(check_version_service::CreateNew());
    EXPECT_FALSE(client.unzip(page, target_));
    EXPECT_FALSE(client.unzip(root_ + "missing.zip", target_));
    EXPECT_EQ(std::vector<std::string>{"writable"}, pathsUnderRoot());
    EXPECT_TRUE(progress().empty());
}
