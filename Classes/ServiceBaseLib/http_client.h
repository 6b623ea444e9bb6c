#pragma once
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <string>

class CServiceBase;

// The version check's HTTP worker on libcurl: a short text reply from the
// gate, a file's size, and a package download with progress events to the
// logic service. One per request, made on the stack of the version-check
// service's thread; not copied.
class http_client {
public:
    static constexpr long kTimeoutSeconds = 1;
    // A download that receives nothing for this long (on the game's clock)
    // fails; so does a size request (on the wall clock).
    static constexpr long kStallSeconds = 30;
    // Progress events come at most this often.
    static constexpr uint32_t kProgressIntervalMs = 2000;

    explicit http_client(CServiceBase* service);
    ~http_client();
    http_client(const http_client&) = delete;
    http_client& operator=(const http_client&) = delete;

    // 0 with the reply in `out`, or the libcurl error (the handle could not
    // be made, the gate failed, or the reply does not fit `buffer_size`
    // with its terminating zero); `out` is empty on failure.
    int get_remote_string_result(const std::string& address, std::string& out, size_t buffer_size);
    // The size a header-only request gives; -1 when it fails or gives none.
    double get_download_file_length(const std::string& address);
    // Downloads into `target`; with `resume`, after what the target holds
    // (from the start when that is the whole file or more). 0 on success.
    int download_file(const std::string& address, const std::string& target, bool resume);

    // Seconds without a byte after which a transfer fails.
    void set_stall_seconds(long seconds) { stall_seconds_ = seconds; }

    // The part after the last "/" (the whole address when it has none).
    static std::string extract_file_name_from_url(const std::string& address);
    // "12MB", "3KB", "1024Byte": the value truncated in the largest unit it
    // exceeds.
    static void auto_format_byte_size_string(double bytes, std::string& out);

    // Closes the target file, if open, and forgets its path.
    void clear_file_buffer();

    // libcurl's callbacks; `data` is the client or the progress record.
    static size_t write_string_func(char* block, size_t size, size_t count, void* data);
    static size_t write_file_func(char* block, size_t size, size_t count, void* data);
    static int download_progress_func(void* data, int64_t total, int64_t received, int64_t, int64_t);

private:
    // What the progress callback of one download keeps between calls.
    struct progress_record {
        std::string file_name;
        CServiceBase* service = nullptr;
        int64_t offset = 0;  // bytes the target held before the transfer
        int64_t total = -1;
        uint32_t last_tick = 0;
        int64_t last_received = 0;
        uint32_t stall_ms = 0;
        int64_t seen = 0;  // the transfer's count at the last new byte
        uint32_t last_byte_tick = 0;
    };

    void init_string(size_t capacity);
    void clear_string();

    CServiceBase* service_;
    char* buffer_ = nullptr;
    size_t length_ = 0;
    size_t capacity_ = 0;
    std::string target_;
    FILE* file_ = nullptr;
    bool append_ = false;  // the target is opened to add to what it holds
    long timeout_ = kTimeoutSeconds;
    long stall_seconds_ = kStallSeconds;
};
