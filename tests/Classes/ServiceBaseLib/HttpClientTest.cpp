// The version check's HTTP worker against a loopback server of the test's
// own: short replies that must fit their buffer, sizes, downloads that
// start over or resume, progress on the engine's clock, and transfers that
// stall or are stopped.
#include <chrono>
#include <condition_variable>
#include <fstream>
#include <iterator>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include <curl/curl.h>

#include "ServiceBaseLib/CFSocketConnectLog.h"
#include "ServiceBaseLib/check_version_records.h"
#include "ServiceBaseLib/check_version_service.h"
#include "ServiceBaseLib/http_client.h"
#include "support/EngineTest.h"
#include "support/LoopbackHttpServer.h"
#include "support/QueuedRecords.h"
#include "support/RunsThreads.h"

namespace {

using Clock = std::chrono::steady_clock;

std::string patterned(size_t size) {
    std::string bytes(size, '\0');
    for (size_t i = 0; i < size; ++i) bytes[i] = static_cast<char>(i * 7 % 253);
    return bytes;
}

std::string readFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

// Opened once by one thread, awaited (bounded) by others; it opens when it
// goes, so no server handler waiting on it outlives the test.
class Latch {
public:
    ~Latch() { open(); }
    void open() {
        std::lock_guard<std::mutex> lock(mutex_);
        open_ = true;
        changed_.notify_all();
    }
    bool wait(std::chrono::milliseconds limit = std::chrono::seconds(20)) {
        std::unique_lock<std::mutex> lock(mutex_);
        return changed_.wait_for(lock, limit, [this] { return open_; });
    }

private:
    std::mutex mutex_;
    std::condition_variable changed_;
    bool open_ = false;
};

}  // namespace

class HttpClientTest : public EngineTest, protected RunsThreads {
protected:
    static constexpr const char* kPackage = "/packages/res_2.zip";

    void SetUp() override {
        EngineTest::SetUp();
        logic_ = CFSocketConnectLog::CreateNew();
        package_ = patterned(10000);
        http_.server().Get(R"(/text/(\d+))", [](const httplib::Request& req, httplib::Response& res) {
            res.set_content(std::string(std::stoul(req.matches[1].str()), 'x'), "text/plain");
        });
        http_.server().Get(kPackage, [this](const httplib::Request& req, httplib::Response& res) {
            if (req.method == "GET") {
                std::lock_guard<std::mutex> lock(mutex_);
                ranges_.push_back(req.get_header_value("Range"));
            }
            res.set_content(package_, "application/zip");
        });
        http_.server().Get("/silent", [this](const httplib::Request&, httplib::Response& res) {
            hold_.wait();
            res.set_content("late", "text/plain");
        });
    }

    std::string target() const { return dir_.path() + "/down_temp/res_2.zip"; }

    // The download progress records queued at the logic service so far.
    void takeProgress(std::vector<ST_HTTP_CLIENT_DOWNLOAD_PROGRESS_INFO>& into) {
        auto taken = takeQueuedRecords<ST_HTTP_CLIENT_DOWNLOAD_PROGRESS_INFO>(logic_, EVENT_DOWNLOAD_PROGRESS);
        std::lock_guard<std::mutex> lock(mutex_);
        into.insert(into.end(), taken.begin(), taken.end());
    }

    // A package of `size` bytes at `path` whose server sends `sent` of
    // them, then tells `stalled` and holds the connection until the test ends.
    void serveStalling(const std::string& path, size_t size, size_t sent, Latch& stalled) {
        http_.server().Get(path, [this, size, sent, &stalled](const httplib::Request&, httplib::Response& res) {
            res.set_content_provider(size, "application/zip",
                                     [this, sent, &stalled](size_t, size_t, httplib::DataSink& sink) {
                                         std::string part = patterned(sent);
                                         sink.write(part.data(), part.size());
                                         stalled.open();
                                         hold_.wait();
                                         return false;
                                     });
        });
    }

    TempDir dir_;
    CFSocketConnectLog* logic_ = nullptr;
    std::string package_;
    std::mutex mutex_;
    std::vector<std::string> ranges_;  // the Range header of each GET of the package
    LoopbackHttpServer http_;
    Latch hold_;  // after the server: opened first when the test ends
};

TEST_F(HttpClientTest, ATextReplyAndItsZeroMustFitTheBuffer) {
    ASSERT_TRUE(http_.start());
    struct Case {
        size_t length;
        size_t buffer;
        bool ok;
    };
    const Case cases[] = {{0, 1024, true},      {1023, 1024, true}, {1024, 1024, false},
                          {20000, 1024, false}, {15, 16, true},     {16, 16, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.length << " bytes in " << c.buffer);
        http_client client(nullptr);
        std::string text = "left over";
        int res = client.get_remote_string_result(http_.url("/text/" + std::to_string(c.length)), text, c.buffer);
        if (c.ok) {
            EXPECT_EQ(0, res);
            EXPECT_EQ(std::string(c.length, 'x'), text);
        } else {
            EXPECT_EQ(CURLE_WRITE_ERROR, res);
            EXPECT_EQ("", text);
        }
    }
}

TEST_F(HttpClientTest, AGateThatIsSilentOrAbsentFailsTheTextRequestWithinASecond) {
    ASSERT_TRUE(http_.start());
    http_client client(nullptr);
    std::string text = "left over";
    auto start = Clock::now();
    EXPECT_EQ(CURLE_OPERATION_TIMEDOUT, client.get_remote_string_result(http_.url("/silent"), text, 1024));
    EXPECT_LT(Clock::now() - start, std::chrono::milliseconds(1900));
    EXPECT_EQ("", text);

    text = "left over";
    EXPECT_NE(0, client.get_remote_string_result("http://127.0.0.1:1/get_version", text, 1024));
    EXPECT_EQ("", text);
}

TEST_F(HttpClientTest, TheSizeIsTheHeaderLengthOrMinusOne) {
    http_.server().Get("/packages/chunked.zip", [](const httplib::Request&, httplib::Response& res) {
        res.set_chunked_content_provider("application/zip", [](size_t, httplib::DataSink& sink) {
            sink.write("zip", 3);
            sink.done();
            return true;
        });
    });
    ASSERT_TRUE(http_.start());
    http_client client(nullptr);
    EXPECT_EQ(10000.0, client.get_download_file_length(http_.url(kPackage)));
    EXPECT_EQ(-1.0, client.get_download_file_length(http_.url("/packages/chunked.zip")));  // no length given
    EXPECT_EQ(-1.0, client.get_download_file_length("http://127.0.0.1:1/packages/res_2.zip"));
    std::lock_guard<std::mutex> lock(mutex_);
    EXPECT_TRUE(ranges_.empty());  // a header-only request
}

TEST_F(HttpClientTest, ADownloadEndsWholeWhetherItStartsOverOrResumes) {
    ASSERT_TRUE(http_.start());
    struct Case {
        const char* what;
        bool held;  // the target exists beforehand, holding `before`
        std::string before;
        bool resume;
        std::string range;  // what the download asked for
    };
    const std::vector<Case> cases = {
        {"nothing held", false, "", false, ""},
        {"a longer old file is replaced", true, patterned(25000).substr(3), false, ""},
        {"a half file resumes", true, package_.substr(0, 4000), true, "bytes=4000-"},
        {"a whole file starts over", true, package_, true, ""},
        {"a resume with nothing held starts over", false, "", true, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        std::remove(target().c_str());
        if (c.held) TempDir::writeFile(target(), c.before);
        TempDir::makeDirs(dir_.path() + "/down_temp");
        {
            std::lock_guard<std::mutex> lock(mutex_);
            ranges_.clear();
        }
        http_client client(nullptr);
        EXPECT_EQ(0, client.download_file(http_.url(kPackage), target(), c.resume));
        EXPECT_TRUE(readFile(target()) == package_) << readFile(target()).size() << " bytes";
        std::lock_guard<std::mutex> lock(mutex_);
        EXPECT_EQ(std::vector<std::string>{c.range}, ranges_);
    }
}

TEST_F(HttpClientTest, ProgressComesEveryTwoSecondsOnTheEngineClockAndNotAtTheEnd) {
    // 16000 bytes in four parts over 5 s of the engine's clock; the server
    // moves the clock between parts and waits for each report it expects.
    const size_t part = 4000;
    std::vector<ST_HTTP_CLIENT_DOWNLOAD_PROGRESS_INFO> reports;
    auto waitReports = [&](size_t n) {
        auto deadline = Clock::now() + std::chrono::seconds(10);
        for (;;) {
            takeProgress(reports);
            {
                std::lock_guard<std::mutex> lock(mutex_);
                if (reports.size() >= n) return;
            }
            if (Clock::now() > deadline) return;
            logic_->Pump().Wait(100);
        }
    };
    const std::string body = patterned(4 * part);
    http_.server().Get("/packages/slow.zip", [&](const httplib::Request&, httplib::Response& res) {
        res.set_content_provider(body.size(), "application/zip", [&](size_t, size_t, httplib::DataSink& sink) {
            sink.write(body.data(), part);
            clock().advanceMicros(2100 * 1000);
            sink.write(body.data() + part, part);
            waitReports(1);
            clock().advanceMicros(2100 * 1000);
            sink.write(body.data() + 2 * part, part);
            waitReports(2);
            clock().advanceMicros(800 * 1000);
            sink.write(body.data() + 3 * part, part);
            return true;
        });
    });
    ASSERT_TRUE(http_.start());
    http_client client(check_version_service::CreateNew());
    std::string path = dir_.path() + "/slow.zip";
    const int result = client.download_file(http_.url("/packages/slow.zip"), path, false);
    // The handler may still be returning from its last write, which the
    // client has read already: it uses this test's locals.
    http_.stop();
    ASSERT_EQ(0, result);
    EXPECT_EQ(body, readFile(path));

    takeProgress(reports);
    std::lock_guard<std::mutex> lock(mutex_);
    ASSERT_EQ(2u, reports.size());
    int32_t last = 0;
    for (size_t i = 0; i < reports.size(); ++i) {
        const auto& report = reports[i];
        SCOPED_TRACE(i);
        EXPECT_STREQ("slow.zip", report.file_name);
        EXPECT_EQ(16000, report.total);
        // Each report comes after the clock moved; what it counts is what
        // had come in by then (a slow client may not have read the newest
        // parts yet), never less than the report before.
        EXPECT_GE(report.received, last);
        EXPECT_LE(report.received, static_cast<int32_t>((i + 2) * part));
        // The speed covers the 2.1 s since the last report.
        EXPECT_EQ((report.received - last) * 1000 / 2100, report.speed);
        last = report.received;
    }
}

TEST_F(HttpClientTest, AStalledDownloadFailsOnTheEngineClockAndStoppingTheServiceEndsOne) {
    struct Case {
        const char* what;
        long stall;      // the client's stall time, 0 for the usual one
        double advance;  // seconds the engine's clock moves once the server stalls
        bool stop;       // the owning service is stopped instead
    };
    const Case cases[] = {
        {"the usual 30 s pass", 0, 30.5, false},
        {"a stall time of 5 s passes", 5, 5.5, false},
        {"the service stops", 0, 0, true},
    };
    Latch stalled[3];
    for (int i = 0; i < 3; ++i) serveStalling("/packages/stall" + std::to_string(i) + ".zip", 10000, 3000, stalled[i]);
    ASSERT_TRUE(http_.start());
    CServiceBase* service = check_version_service::CreateNew();
    for (int i = 0; i < 3; ++i) {
        const Case& c = cases[i];
        SCOPED_TRACE(c.what);
        int res = -1;
        Latch done;
        std::thread transfer([&] {
            http_client client(service);
            if (c.stall > 0) client.set_stall_seconds(c.stall);
            std::string name = "/packages/stall" + std::to_string(i) + ".zip";
            res = client.download_file(http_.url(name), dir_.path() + name.substr(9), false);
            done.open();
        });
        EXPECT_TRUE(stalled[i].wait());
        auto start = Clock::now();
        if (c.stop) service->StopService();
        // The client may take the last bytes after the clock moved: then
        // its stall starts there, and the next move ends it.
        for (int step = 0; !c.stop && step < 3; ++step) {
            clock().advanceMicros(static_cast<int64_t>(c.advance * 1e6));
            if (done.wait(std::chrono::milliseconds(1500))) break;
        }
        transfer.join();
        EXPECT_EQ(CURLE_ABORTED_BY_CALLBACK, res);
        EXPECT_LT(Clock::now() - start, std::chrono::seconds(5));
    }
}

TEST(HttpClientTextTest, ByteSizesReadInTheLargestUnitTheyExceedTruncated) {
    struct Case {
        double bytes;
        const char* text;
    };
    const Case cases[] = {
        {1073741825.0, "1GB"}, {1073741824.0, "1024MB"}, {1048577.0, "1MB"},   {1048576.0, "1024KB"},
        {1025.0, "1KB"},       {1536.0, "1KB"},          {1024.0, "1024Byte"}, {0.0, "0Byte"},
        {524288.0, "512KB"},   {3145728.0, "3MB"},       {12582912.0, "12MB"}, {5.0 * 1073741824.0 + 9, "5GB"},
    };
    for (const Case& c : cases) {
        std::string text = "old";
        http_client::auto_format_byte_size_string(c.bytes, text);
        EXPECT_EQ(c.text, text) << c.bytes;
    }
}

TEST(HttpClientTextTest, TheFileNameIsWhatFollowsTheLastSlash) {
    const std::pair<const char*, const char*> cases[] = {
        {"http://127.0.0.1:18600/packages/res_2.zip", "res_2.zip"},
        {"res_2.zip", "res_2.zip"},
        {"http://127.0.0.1:18600/packages/", ""},
    };
    for (const auto& c : cases) EXPECT_EQ(c.second, http_client::extract_file_name_from_url(c.first)) << c.first;
}
