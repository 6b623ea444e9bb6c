#pragma once
#include <string>

#include "ServiceBaseLib/CServiceBase.h"
#include "ServiceBaseLib/check_version_records.h"

namespace Json {
class Value;
}

// The version-check service (id 3) on its own thread: asks the gate for the
// versions, installs the resource packages once the popup allows it, asks
// for the server list, and reports each step to the logic service as a
// status (event 6). Nothing it does throws past its queue.
class check_version_service : public CServiceBase {
public:
    // Packages are known and wait for the popup's permission (event 7).
    static constexpr int CVST_IDLE = 0;
    static constexpr int CVST_WAITING_ALLOW_DOWNLOAD_RES = 5;
    static constexpr size_t kReplyBufferBytes = 1024;
    static constexpr const char* kDownTempDir = "down_temp/";

    // The one service, made on first use and never destroyed.
    static check_version_service* CreateNew();

    void OnProcessEventPump(const ST_EVENT& event, bool& handled) override;
    void OnMaintain() override {}

    void begin_check_version(const std::string& config);
    // Installs the waiting packages in ascending version; true when all were.
    bool begin_download_res();
    void begin_download_server_list();

    void send_status(int status);
    void send_result_status(int status, int code, const std::string& text);
    void send_error(int error);

    void clear_local_info();

    int state() const { return state_; }

protected:
    void OnReset() override;

private:
    check_version_service() : CServiceBase(SERVICE_CHECK_VERSION, true) {}

    // False when a present value has the wrong type.
    bool read_config(const Json::Value& root);
    int parse_version_json_and_upgrade(const Json::Value& reply);
    void sort_vect_remote_res_version_info();
    // Downloads and unpacks one package; false when it failed (reported).
    bool install(const ST_CHECK_VERSION_RES_VERSION_INFO& package, const std::string& down_temp);

    int state_ = CVST_IDLE;
    ST_CHECK_VERSION_SERVICE_LOCAL_INFO local_info_;
    std::string writable_dir_;
};
