#pragma once

namespace gameserver {

// The record keys and query parameters of the gate's interface, as the
// client's version check reads and sends them.
namespace gatekey {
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
constexpr const char* kReqMin = "req_min_client_app_ver";
constexpr const char* kReqMax = "req_max_client_app_ver";

constexpr const char* kClientAppVer = "c_app_ver";
constexpr const char* kClientResVer = "c_res_ver";
constexpr const char* kClientPlatformType = "c_platform_type";
constexpr const char* kClientPlatformId = "c_platform_id";
}  // namespace gatekey

}  // namespace gameserver
