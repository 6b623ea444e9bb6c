#pragma once
// The local settings of the update road: the versions the client reports to
// the gate server, the platform it reports, the gate server's address and
// the writable directory. The resource version is kept in the user-default
// store ("local_res_ver") so installed packages count across runs.
#include <string>

#include "ServiceBaseLib/check_version_records.h"

class global_config {
public:
    // The gate address when the settings file names none: the bundled gate
    // server on this machine.
    static const char* const kDefaultGateHost;
    // The deployment settings file, found through the search paths; its
    // "gate_host" member (a text) is the gate server's base address.
    static const char* const kSettingsFile;
    // The user-default key of the local resource version.
    static constexpr const char* kLocalResVerKey = "local_res_ver";

    static global_config* share();
    // Forgets the settings (the next access starts from the built-in ones).
    static void clear();

    // At launch: takes the higher of the built-in and the stored resource
    // version, the writable path, and the gate address of the settings.
    void init();
    // After a package is installed: a higher version is stored (and flushed);
    // the version in memory follows in every case.
    void set_local_res_ver(int ver);
    // The application must be upgraded: hands its download address to the
    // host. Returns an empty text.
    std::string show_app_update_by_platform(ST_CHECK_VERSION_APP_VERSION_INFO& record);
    void open_update(std::string& address);

    int l_app_ver = 1;
    int l_res_ver = 1;
    int l_platform_type = 2;
    int l_platform_id = 2;
    std::string gate_host = kDefaultGateHost;
    std::string writable_dir;

private:
    global_config() = default;
};
