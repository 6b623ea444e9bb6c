#pragma once

// The JSON keys of the update road: the popup's configuration, the gate's
// replies and the package results; and the gate's questions. The bundled
// gate reads and writes the same keys.
namespace check_version_keys {
constexpr const char* kAppVer = "app_ver";
constexpr const char* kResVerList = "res_ver_list";
constexpr const char* kVer = "ver";
constexpr const char* kIsDebug = "is_debug";
constexpr const char* kShowVer = "show_ver";
constexpr const char* kDesc = "desc";
constexpr const char* kDownloadUrl = "download_url";
constexpr const char* kId = "id";
constexpr const char* kName = "name";
constexpr const char* kAddress = "address";
constexpr const char* kPort = "port";
constexpr const char* kRecommandStatus = "recommand_status";
constexpr const char* kOpenStatus = "open_status";
constexpr const char* kReqMinClientAppVer = "req_min_client_app_ver";
constexpr const char* kReqMaxClientAppVer = "req_max_client_app_ver";
constexpr const char* kLocalAppVer = "l_app_ver";
constexpr const char* kLocalResVer = "l_res_ver";
constexpr const char* kLocalPlatformType = "l_platform_type";
constexpr const char* kLocalPlatformId = "l_platform_id";
constexpr const char* kNewLocalResVer = "n_l_res_ver";
constexpr const char* kErrorFile = "error_file_n";
constexpr const char* kCurlCode = "curl_code";
constexpr const char* kGateHost = "gate_host";
constexpr const char* kWritableDir = "writable_dir";
constexpr const char* kRemoteAppVer = "r_app_ver";
constexpr const char* kRemoteResVer = "r_res_ver";
// The gate's questions and their parameters.
constexpr const char* kGetVersion = "get_version";
constexpr const char* kGetServerList = "get_server_list";
constexpr const char* kClientAppVer = "c_app_ver";
constexpr const char* kClientResVer = "c_res_ver";
constexpr const char* kClientPlatformType = "c_platform_type";
constexpr const char* kClientPlatformId = "c_platform_id";
}  // namespace check_version_keys
