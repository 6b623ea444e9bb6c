// The gate's answers on the update road: one text as the version-check
// service hands it to the logic service (an event's payload, read by its
// length, with the status and detail of every answer that carries a text:
// the application version, the resource packages, the installed package
// and the server list), and the same bytes as the download and unpacking
// progress records. The update popup's place is taken by a notifier that
// reads every field it is handed.
#include <algorithm>
#include <cstdint>
#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include "ServiceBaseLib/CFSocketConnectLog.h"
#include "ServiceBaseLib/ST_EVENT.h"
#include "support/FuzzGame.h"
#include "support/QuietNotifier.h"

namespace {

class ReadingNotifier : public QuietNotifier {
public:
    void on_need_upgrade_app_version(ST_CHECK_VERSION_APP_VERSION_INFO& info) override { read(info); }
    void on_need_upgrade_res_version(std::vector<ST_CHECK_VERSION_RES_VERSION_INFO>& list) override {
        for (const auto& info : list) read(info);
    }
    void on_upgrade_res_version_result(EM_CHECK_VERSION_RES_UPGRADING_RESULT_FLAG flag, std::string& file,
                                       int ver) override {
        seen += word(flag) + file.size() + word(ver);
    }
    void on_upgrade_res_version_download_status(ST_HTTP_CLIENT_DOWNLOAD_PROGRESS_INFO* info) override {
        seen += std::strlen(info->file_name) + word(info->total) + word(info->received) + word(info->speed);
    }
    void on_upgrade_res_version_unzip_status(ST_UNZIP_CLIENT_UNZIP_PROGRESS_INFO* info) override {
        seen += std::strlen(info->name) + word(info->index) + word(info->count);
    }
    void on_get_server_list_ok(std::vector<ST_CHECK_VERSION_SERVER_INFO>& list) override {
        for (const auto& server : list) {
            seen += server.id + server.name.size() + server.address.size() + word(server.port);
            seen += word(server.recommand_status) + word(server.open_status) + word(server.req_min_client_app_ver) +
                    word(server.req_max_client_app_ver);
        }
    }

    size_t seen = 0;

private:
    static size_t word(int32_t value) { return static_cast<size_t>(static_cast<uint32_t>(value)); }
    template <class Info>
    void read(const Info& info) {
        seen +=
            word(info.ver) + word(info.is_debug) + info.show_ver.size() + info.desc.size() + info.download_url.size();
    }
};

struct Answer {
    int32_t type;
    int32_t status;
    int32_t detail;
};

// Every answer whose text the relay reads, then the two progress records.
const Answer kAnswers[] = {
    {EVENT_VERSION_STATUS, 4, 5},  {EVENT_VERSION_STATUS, 4, 6},  {EVENT_VERSION_STATUS, 10, 0},
    {EVENT_VERSION_STATUS, 10, 1}, {EVENT_VERSION_STATUS, 11, 0}, {EVENT_DOWNLOAD_PROGRESS, 0, 0},
    {EVENT_UNZIP_PROGRESS, 0, 0},
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    fuzz::gameEngine();
    // The largest event record, made once (it is 16 KiB).
    static ST_EVENT* event = new ST_EVENT();
    ReadingNotifier notifier;
    CFSocketConnectLog* relay = CFSocketConnectLog::CreateNew();
    relay->SetNotifier(&notifier);

    const size_t length = std::min(size, static_cast<size_t>(ST_EVENT::kPayloadMax));
    for (const Answer& answer : kAnswers) {
        std::memset(event, 0, sizeof *event);
        event->type = answer.type;
        event->p1 = answer.status;
        event->p2 = answer.detail;
        event->length = static_cast<int32_t>(length);
        if (length > 0) std::memcpy(event->payload, data, length);
        bool handled = false;
        relay->OnProcessEventPump(*event, handled);
    }

    relay->SetNotifier(nullptr);
    fuzz::endInput(1000);
    return 0;
}
