/*
 * Fetches a short text into a bounded buffer, or a file onto disk, through libcurl. Each request
 * makes its own easy handle and blocks the calling thread until the transfer ends. Meanwhile
 * libcurl calls the static functions below, which find their client, service or progress record
 * through the data pointer set on the handle. A download first asks for the size in a separate
 * request, then writes blocks while its progress function reports to the logic service and cancels
 * when needed. Buffer, file and target are members, so one client can run only one transfer at a
 * time.
 */
#include "ServiceBaseLib/http_client.h"

#include <curl/curl.h>

#include <cstdlib>
#include <cstring>
#include <type_traits>

#include "ServiceBaseLib/CServiceBase.h"
#include "ServiceBaseLib/ST_EVENT.h"
#include "ServiceBaseLib/check_version_records.h"
#include "Util/TimeUtil.h"
#include "engine/base/Guard.h"

// curl_easy_setopt takes its arguments untyped, so the compiler wouldn't notice a callback whose
// count type differs from libcurl's.
static_assert(std::is_same<curl_off_t, int64_t>::value, "the progress callback takes libcurl's counts as they are");

namespace {

// A transfer on the thread of a service that is stopping ends now.
bool stopping(const CServiceBase* service) { return service != nullptr && service->IsStopping(); }

// Any nonzero return makes libcurl abort the transfer, and curl_easy_perform then returns an
// error.
int stop_func(void* service, curl_off_t, curl_off_t, curl_off_t, curl_off_t) {
    return stopping(static_cast<const CServiceBase*>(service)) ? 1 : 0;
}

// The size request waits on the gate's headers: a stall of `seconds` fails
// it, and stopping the owning service ends it.
void set_stall_options(CURL* handle, long seconds, CServiceBase* service) {
    // Together these two mean: fail when the speed stays below 1 byte a second for `seconds`
    // seconds.
    curl_easy_setopt(handle, CURLOPT_LOW_SPEED_LIMIT, 1L);
    curl_easy_setopt(handle, CURLOPT_LOW_SPEED_TIME, seconds);
    // libcurl calls the progress function only when NOPROGRESS is 0; without this line a stopping
    // service would go unnoticed.
    curl_easy_setopt(handle, CURLOPT_NOPROGRESS, 0L);
    curl_easy_setopt(handle, CURLOPT_XFERINFOFUNCTION, &stop_func);
    curl_easy_setopt(handle, CURLOPT_XFERINFODATA, service);
}

// A file that is missing or can't be measured counts as 0 bytes, which makes a resumed download
// start from the beginning.
long file_size(const std::string& path) {
    FILE* file = std::fopen(path.c_str(), "rb");
    if (file == nullptr) return 0;
    long size = std::fseek(file, 0, SEEK_END) == 0 ? std::ftell(file) : 0;
    std::fclose(file);
    return size < 0 ? 0 : size;
}

}  // namespace

// The service is borrowed, not owned, and must outlive the transfers. It may be null: then nothing
// is reported and no stop is looked for.
http_client::http_client(CServiceBase* service) : service_(service) {}

http_client::~http_client() {
    clear_file_buffer();
    clear_string();
}

// `capacity` must be at least 1, since the terminating zero is written at once. Running out of
// memory ends the process here, so callers needn't test the buffer.
void http_client::init_string(size_t capacity) {
    clear_string();
    buffer_ = static_cast<char*>(std::malloc(capacity));
    if (buffer_ == nullptr) {
        std::fprintf(stderr, "malloc() failed\n");
        std::exit(EXIT_FAILURE);
    }
    buffer_[0] = '\0';
    length_ = 0;
    capacity_ = capacity;
}

// Can be called repeatedly, as freeing a null pointer does nothing; the zeroed counts keep the
// three members consistent.
void http_client::clear_string() {
    std::free(buffer_);
    buffer_ = nullptr;
    length_ = 0;
    capacity_ = 0;
}

// Returns 0 or a libcurl error code. `out` is cleared first and filled only on success, so a
// failed request never leaves part of a reply in it.
int http_client::get_remote_string_result(const std::string& address, std::string& out, size_t buffer_size) {
    out.clear();
    // The buffer holds at least the terminating zero.
    LM_GUARD(buffer_size > 0, static_cast<int>(CURLE_WRITE_ERROR));
    CURL* handle = curl_easy_init();
    if (handle == nullptr) return CURLE_FAILED_INIT;
    init_string(buffer_size);
    curl_easy_setopt(handle, CURLOPT_URL, address.c_str());
    curl_easy_setopt(handle, CURLOPT_WRITEFUNCTION, &http_client::write_string_func);
    curl_easy_setopt(handle, CURLOPT_WRITEDATA, this);
    // Keeps libcurl from using signals for its timeouts, which isn't suitable in a program with
    // several threads.
    curl_easy_setopt(handle, CURLOPT_NOSIGNAL, 1L);
    CURLcode res = curl_easy_setopt(handle, CURLOPT_CONNECTTIMEOUT, timeout_);
    if (res != CURLE_OK) std::printf("curl_easy_setopt CURLOPT_CONNECTTIMEOUT res=%d\n", static_cast<int>(res));
    // Limits the whole request, not just the connecting. No progress function is set here, so this
    // is what ends a reply that drags on.
    res = curl_easy_setopt(handle, CURLOPT_TIMEOUT, timeout_);
    if (res != CURLE_OK) std::printf("curl_easy_setopt CURLOPT_TIMEOUT res=%d\n", static_cast<int>(res));
    res = curl_easy_perform(handle);
    if (res != CURLE_OK) {
        std::fprintf(stderr, "curl_easy_perform() failed: %s\n", curl_easy_strerror(res));
    } else {
        // Copied by length, so zero bytes inside the reply survive, and done before clear_string
        // frees the buffer.
        out.assign(buffer_, length_);
    }
    curl_easy_cleanup(handle);
    clear_string();
    return static_cast<int>(res);
}

double http_client::get_download_file_length(const std::string& address) {
    // libcurl counts these calls, so each one needs its own curl_global_cleanup; download_file
    // makes a further pair after this one has closed.
    curl_global_init(CURL_GLOBAL_ALL);
    // Stays -1 when the request fails, and libcurl also gives -1 when the server names no length.
    // Callers must treat it as unknown.
    double size = -1;
    if (CURL* handle = curl_easy_init()) {
        curl_easy_setopt(handle, CURLOPT_URL, address.c_str());
        curl_easy_setopt(handle, CURLOPT_HEADER, 1L);
        // Asks for the headers alone, so the size is learned without transferring the file.
        curl_easy_setopt(handle, CURLOPT_NOBODY, 1L);
        curl_easy_setopt(handle, CURLOPT_NOSIGNAL, 1L);
        curl_easy_setopt(handle, CURLOPT_CONNECTTIMEOUT, timeout_);
        set_stall_options(handle, stall_seconds_, service_);
        curl_off_t length = -1;
        if (curl_easy_perform(handle) == CURLE_OK &&
            curl_easy_getinfo(handle, CURLINFO_CONTENT_LENGTH_DOWNLOAD_T, &length) == CURLE_OK) {
            size = static_cast<double>(length);
        }
        curl_easy_cleanup(handle);
    }
    curl_global_cleanup();
    return size;
}

int http_client::download_file(const std::string& address, const std::string& target, bool resume) {
    // Must come before target_ is set, because it empties target_ as well as closing the file.
    clear_file_buffer();
    target_ = target;
    progress_record record;
    record.file_name = extract_file_name_from_url(address);
    if (resume) record.offset = file_size(target);
    record.total = static_cast<int64_t>(get_download_file_length(address));
    // With 300 of 1000 bytes on disk the offset stays 300. With all 1000 there, or with an unknown
    // size of -1, it falls back to 0 and the file is fetched anew.
    if (record.offset >= record.total) record.offset = 0;
    // A resumed transfer adds to what the target holds.
    append_ = record.offset > 0;

    curl_global_init(CURL_GLOBAL_ALL);
    record.service = service_;
    record.last_tick = TimeUtil::get_system_tick();
    // Starts at the offset so that bytes from an earlier run don't inflate the first speed
    // reported.
    record.last_received = record.offset;
    record.stall_ms = static_cast<uint32_t>(stall_seconds_ * 1000);
    // The stall clock starts before the connection is made, so time spent connecting counts too.
    record.last_byte_tick = record.last_tick;
    CURLcode res = CURLE_FAILED_INIT;
    if (CURL* handle = curl_easy_init()) {
        curl_easy_setopt(handle, CURLOPT_URL, address.c_str());
        curl_easy_setopt(handle, CURLOPT_WRITEFUNCTION, &http_client::write_file_func);
        curl_easy_setopt(handle, CURLOPT_WRITEDATA, this);
        curl_easy_setopt(handle, CURLOPT_NOPROGRESS, 0L);
        curl_easy_setopt(handle, CURLOPT_XFERINFOFUNCTION, &http_client::download_progress_func);
        curl_easy_setopt(handle, CURLOPT_XFERINFODATA, &record);
        curl_easy_setopt(handle, CURLOPT_NOSIGNAL, 1L);
        curl_easy_setopt(handle, CURLOPT_CONNECTTIMEOUT, timeout_);
        std::string range;
        if (append_) {
            // An open-ended range: "300-" asks for everything from byte 300, which is the first
            // one missing after 300 bytes.
            range = std::to_string(record.offset) + "-";
            curl_easy_setopt(handle, CURLOPT_RANGE, range.c_str());
        }
        curl_easy_setopt(handle, CURLOPT_VERBOSE, 1L);
        res = curl_easy_perform(handle);
        curl_easy_cleanup(handle);
    }
    if (res != CURLE_OK) std::fprintf(stderr, "curl told us %d\n", static_cast<int>(res));
    // Closing flushes the last buffered bytes to disk, so the caller can open the file as soon as
    // this function returns.
    clear_file_buffer();
    curl_global_cleanup();
    return static_cast<int>(res);
}

// Takes what follows the last slash: "packs/res_12.zip" gives "res_12.zip". Text without a slash
// comes back whole, and text ending with one gives an empty name.
std::string http_client::extract_file_name_from_url(const std::string& address) {
    size_t slash = address.rfind('/');
    return slash == std::string::npos ? address : address.substr(slash + 1);
}

void http_client::auto_format_byte_size_string(double bytes, std::string& out) {
    struct Unit {
        double size;
        const char* name;
    };
    // Must run from largest to smallest, because the first unit exceeded wins. The comparison is
    // strict and the division drops the fraction: 1024 gives "1024Byte" and 1536 gives "1KB".
    static const Unit kUnits[] = {{1073741824.0, "GB"}, {1048576.0, "MB"}, {1024.0, "KB"}};
    for (const Unit& unit : kUnits) {
        if (bytes > unit.size) {
            out = std::to_string(static_cast<long long>(bytes / unit.size)) + unit.name;
            return;
        }
    }
    out = std::to_string(static_cast<long long>(bytes)) + "Byte";
}

void http_client::clear_file_buffer() {
    if (file_ != nullptr) std::fclose(file_);
    file_ = nullptr;
    target_.clear();
}

size_t http_client::write_string_func(char* block, size_t size, size_t count, void* data) {
    auto* client = static_cast<http_client*>(data);
    size_t bytes = size * count;
    // The text and its terminating zero must fit: a longer reply fails the
    // request (a short count makes libcurl stop) and nothing is written.
    if (client->buffer_ == nullptr || bytes >= client->capacity_ - client->length_) return 0;
    // With capacity 1024 and 1000 bytes held, 23 more fit and 24 are refused. That keeps length_
    // below capacity_, so the subtraction in the test can't wrap and the zero has its place.
    std::memcpy(client->buffer_ + client->length_, block, bytes);
    client->length_ += bytes;
    client->buffer_[client->length_] = '\0';
    return bytes;
}

size_t http_client::write_file_func(char* block, size_t size, size_t count, void* data) {
    auto* client = static_cast<http_client*>(data);
    // Opened with the first block, so a transfer that brings no data neither creates nor empties
    // the target.
    if (client->file_ == nullptr) {
        client->file_ = std::fopen(client->target_.c_str(), client->append_ ? "ab" : "wb");
        // A count that differs from the block's size makes libcurl stop with a write error.
        if (client->file_ == nullptr) return static_cast<size_t>(-1);
    }
    // libcurl passes a size of 1, so the item count equals the bytes written; a short write, as on
    // a full disk, ends the transfer.
    return std::fwrite(block, size, count, client->file_);
}

int http_client::download_progress_func(void* data, int64_t, int64_t received, int64_t, int64_t) {
    auto* record = static_cast<progress_record*>(data);
    if (stopping(record->service)) return 1;
    uint32_t now = TimeUtil::get_system_tick();
    // A transfer that gets no byte for the stall time on the game's clock
    // gives up, so the update road never waits for ever.
    if (received != record->seen) {
        record->seen = received;
        record->last_byte_tick = now;
    } else if (now - record->last_byte_tick > record->stall_ms) {
        std::fprintf(stderr, "download stalled at %lld bytes\n", static_cast<long long>(received));
        return 1;
    }
    // The stall check above also serves a client without a service; only the reporting needs one.
    if (record->service == nullptr) return 0;
    // Unsigned subtraction stays right when the tick wraps: from 4294967290 to 10 is 16.
    uint32_t elapsed = now - record->last_tick;
    // Limits how often the logic service gets an event, and ensures that the division for the
    // speed never has a zero divisor.
    if (elapsed <= kProgressIntervalMs) return 0;
    ST_HTTP_CLIENT_DOWNLOAD_PROGRESS_INFO info;
    std::memset(&info, 0, sizeof info);
    // Copies at most 255 characters; the memset has already put the terminating zero after them.
    std::strncpy(info.file_name, record->file_name.c_str(), sizeof info.file_name - 1);
    // libcurl counts only this transfer, so the resumed part is added to match the full size in
    // record->total.
    int64_t bytes = record->offset + received;
    info.total = static_cast<int32_t>(record->total);
    info.received = static_cast<int32_t>(bytes);
    // Bytes since the last report, scaled from milliseconds to seconds: 50000 bytes in 500 ms give
    // 100000.
    info.speed = static_cast<int32_t>((bytes - record->last_received) * 1000 / elapsed);
    if (CServiceBase* logic = CServiceBase::Find(SERVICE_LOGIC)) {
        logic->PostEvent(0, EVENT_DOWNLOAD_PROGRESS, static_cast<int32_t>(sizeof info), &info);
    }
    // Moved on only after a report, so the next speed covers the whole interval since this one.
    record->last_tick = now;
    record->last_received = bytes;
    return 0;
}
