/*
 * Runs the update check as a chain of blocking steps on the service's event pump. A check event
 * reads the configuration, asks the gate for versions and compares them with the local ones. If
 * packages are listed, the chain stops in the waiting state, with the sorted list kept in
 * local_info_, until an allow event installs them; if there is nothing to do, it goes straight on
 * to the server list. Each step tells the logic service its outcome through the send functions,
 * and a failed step ends the chain.
 */
#include "ServiceBaseLib/check_version_service.h"

#include <json/value.h>

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <exception>

#include "ServiceBaseLib/check_version_keys.h"
#include "ServiceBaseLib/http_client.h"
#include "ServiceBaseLib/unzip_client.h"
#include "Util/NodexJson.h"
#include "engine/platform/Log.h"

namespace keys = check_version_keys;

namespace {

// A string member: absent reads as empty; false when it is not a string.
bool readText(const Json::Value& object, const char* key, std::string& out) {
    // The const lookup gives a null value for a missing key and adds nothing, so a missing key and
    // an explicit null read alike. `out` is then left untouched; the empty default comes from the
    // caller's fresh record.
    const Json::Value& v = object[key];
    if (v.isNull()) return true;
    if (!v.isString()) return false;
    out = v.asString();
    return true;
}

// An integer member: absent reads as 0; false when it is not a 32-bit integer.
bool readInt(const Json::Value& object, const char* key, int& out) {
    const Json::Value& v = object[key];
    if (v.isNull()) return true;
    // Checked before asInt, which throws on a value it can't convert to int.
    if (!NodexJson::isInt32(v)) return false;
    out = v.asInt();
    return true;
}

// The five fields of an application or package record.
template <class Record>
bool readVersionRecord(const Json::Value& v, Record& out) {
    if (!v.isObject()) return false;
    bool ok = readInt(v, keys::kVer, out.ver);
    // The read stands before `&& ok`, so a bad field doesn't keep the later ones from being read.
    // With the operands swapped, one failure would skip the rest.
    ok = readInt(v, keys::kIsDebug, out.is_debug) && ok;
    ok = readText(v, keys::kShowVer, out.show_ver) && ok;
    ok = readText(v, keys::kDesc, out.desc) && ok;
    return readText(v, keys::kDownloadUrl, out.download_url) && ok;
}

}  // namespace

check_version_service* check_version_service::CreateNew() {
    // A local static is initialised once even if two threads arrive together, so later calls get
    // the same pointer.
    static check_version_service* instance = new check_version_service();
    return instance;
}

// Going back to idle is what lets the next check event in; the package list of an earlier check
// goes with local_info_.
void check_version_service::OnReset() {
    state_ = CVST_IDLE;
    clear_local_info();
    writable_dir_.clear();
}

void check_version_service::OnProcessEventPump(const ST_EVENT& event, bool& handled) {
    // An event of a known type counts as handled even when the state makes it do nothing; the
    // default branch alone takes this back.
    handled = true;
    const char* payload = reinterpret_cast<const char*>(event.payload);
    // The text ends at the first zero byte or at event.length, whichever comes first, and a
    // negative length counts as 0. A payload of "{}" and a zero byte with length 3 gives two
    // characters.
    const std::string text(payload, strnlen(payload, static_cast<size_t>(std::max(event.length, 0))));
    switch (event.type) {
        case EVENT_CHECK_VERSION:
            // Dropped while packages wait, because a new check begins by clearing the list that
            // the permission refers to.
            if (state_ == CVST_IDLE) begin_check_version(text);
            break;
        case EVENT_ALLOW_DOWNLOAD:
            // A zero parameter means no permission. The state stays as it is, so a later event
            // with a nonzero one can still start the installation.
            if (event.p1 == 0) break;
            try {
                // The server list is asked for only after the last package is in.
                // begin_check_version catches its own exceptions, but these two calls don't, hence
                // the handlers here.
                if (begin_download_res()) begin_download_server_list();
            } catch (const std::exception& e) {
                lumen::logError("check_version_service install: %s", e.what());
            } catch (...) {
                lumen::logError("check_version_service install failed");
            }
            break;
        case EVENT_DOWNLOAD_PROGRESS: send_result_status(CVS_DOWNLOAD_STATUS, 0, text); break;
        case EVENT_UNZIP_PROGRESS: send_result_status(CVS_UNZIP_STATUS, 0, text); break;
        default: handled = false; break;
    }
}

void check_version_service::send_status(int status) {
    if (CServiceBase* logic = CServiceBase::Find(SERVICE_LOGIC)) {
        logic->PostEvent(0, EVENT_VERSION_STATUS, 0, nullptr, status, 0);
    }
}

void check_version_service::send_result_status(int status, int code, const std::string& text) {
    if (CServiceBase* logic = CServiceBase::Find(SERVICE_LOGIC)) {
        // The length includes the terminating zero: "{}" goes out as 3 bytes and an empty text as
        // 1, so the receiver can read the payload as a C string.
        logic->PostEvent(0, EVENT_VERSION_STATUS, static_cast<int32_t>(text.size() + 1), text.c_str(), status, code);
    }
}

void check_version_service::send_error(int error) {
    if (CServiceBase* logic = CServiceBase::Find(SERVICE_LOGIC)) {
        logic->PostEvent(0, EVENT_VERSION_STATUS, 0, nullptr, CVS_ERROR, error);
    }
}

void check_version_service::clear_local_info() { local_info_ = ST_CHECK_VERSION_SERVICE_LOCAL_INFO(); }

bool check_version_service::read_config(const Json::Value& root) {
    // A null root passes as an empty configuration. That keeps text that failed to parse from
    // being reported a second time as a wrong type; an array or a number still returns false.
    if (!root.isObject()) return root.isNull();
    bool ok = readText(root, keys::kGateHost, local_info_.gate_host);
    ok = readText(root, keys::kWritableDir, writable_dir_) && ok;
    ok = readInt(root, keys::kLocalAppVer, local_info_.l_app_ver) && ok;
    ok = readInt(root, keys::kLocalResVer, local_info_.l_res_ver) && ok;
    ok = readInt(root, keys::kLocalPlatformType, local_info_.l_platform_type) && ok;
    return readInt(root, keys::kLocalPlatformId, local_info_.l_platform_id) && ok;
}

void check_version_service::begin_check_version(const std::string& config) {
    try {
        clear_local_info();
        send_result_status(CVS_BEGIN_CONNECT, 0, "");
        Json::Value root;
        if (!NodexJson::parse(config, root)) {
            send_error(CVE_CONFIG_NOT_JSON);
            // Discards whatever the failed parse left behind. The check goes on with the default
            // values, since neither configuration error ends it.
            root = Json::Value();
        }
        if (!read_config(root)) send_error(CVE_CONFIG_WRONG_TYPE);

        // The host is joined without a separator, so it must end with a slash. Versions 3 and 12
        // with platform type 1 and id 0 give
        // get_version?c_app_ver=3&c_res_ver=12&c_platform_type=1&c_platform_id=0 after it.
        const std::string address = local_info_.gate_host + std::string(keys::kGetVersion) + "?" + keys::kClientAppVer +
                                    "=" + std::to_string(local_info_.l_app_ver) + "&" + keys::kClientResVer + "=" +
                                    std::to_string(local_info_.l_res_ver) + "&" + keys::kClientPlatformType + "=" +
                                    std::to_string(local_info_.l_platform_type) + "&" + keys::kClientPlatformId + "=" +
                                    std::to_string(local_info_.l_platform_id);
        lumen::logDebug("request gate server: %s", address.c_str());
        std::string reply;
        // The buffer size includes the terminating zero, so a reply of up to 1023 bytes fits; a
        // longer one fails the transfer and is reported as a failed request.
        if (http_client(this).get_remote_string_result(address, reply, kReplyBufferBytes) != 0) {
            send_result_status(CVS_VERSION_INFO_GET_RESULT, CVG_REQUEST_FAILED, "");
            return;
        }
        lumen::logDebug("gate response: %s", reply.c_str());
        Json::Value parsed;
        if (!NodexJson::parse(reply, parsed)) {
            send_result_status(CVS_VERSION_INFO_GET_RESULT, CVG_NOT_JSON, "");
            return;
        }
        send_status(CVS_BEGIN_ANALYZING);
        const int result = parse_version_json_and_upgrade(parsed);
        // Results 5 and 6 need nothing here, because the analysis has already sent them together
        // with their JSON. Only 1 to 4 are still unreported.
        if (result == CVA_NOTHING) {
            begin_download_server_list();
        } else if (result >= CVA_NO_APP_VER && result <= CVA_BAD_RES_VER) {
            send_result_status(CVS_ANALYZING_RESULT, result, "");
        }
    } catch (...) {
        send_error(CVE_EXCEPTION);
    }
}

// Fills the remote half of local_info_ and picks the next step. Packages are appended, so the list
// must have been cleared beforehand, as begin_check_version does.
int check_version_service::parse_version_json_and_upgrade(const Json::Value& reply) {
    // The object test comes first because a key can't be looked up in an array or a number.
    if (!reply.isObject() || !reply[keys::kAppVer].isObject()) return CVA_NO_APP_VER;
    const Json::Value& app = reply[keys::kAppVer];
    const Json::Value& list = reply[keys::kResVerList];
    if (!list.isArray()) return CVA_NO_RES_VER_LIST;
    if (!readVersionRecord(app, local_info_.remote_app_version)) return CVA_BAD_APP_VER;
    // A newer application takes precedence and the packages aren't even read. Remote 5 against
    // local 4 stops here with the state still idle; 4 against 4 goes on to the list.
    if (local_info_.remote_app_version.ver > local_info_.l_app_ver) {
        send_result_status(CVS_ANALYZING_RESULT, CVA_UPGRADE_APP, NodexJson::compactText(app));
        return CVA_UPGRADE_APP;
    }
    for (const Json::Value& element : list) {
        ST_CHECK_VERSION_RES_VERSION_INFO info;
        // One malformed record rejects the whole list. The records already stored aren't
        // installed, because the state never reaches waiting.
        if (!readVersionRecord(element, info)) return CVA_BAD_RES_VER;
        local_info_.remote_res_versions.push_back(info);
    }
    if (local_info_.remote_res_versions.empty()) return CVA_NOTHING;
    sort_vect_remote_res_version_info();
    send_result_status(CVS_ANALYZING_RESULT, CVA_UPGRADE_RES, NodexJson::compactText(list));
    // begin_download_res refuses to run in any other state, so this line is what makes the
    // permission event effective.
    state_ = CVST_WAITING_ALLOW_DOWNLOAD_RES;
    return CVA_UPGRADE_RES;
}

void check_version_service::sort_vect_remote_res_version_info() {
    auto& list = local_info_.remote_res_versions;
    // Packages are installed in list order, so 12, 10, 11 must become 10, 11, 12. The stable sort
    // keeps the gate's order between equal versions.
    std::stable_sort(list.begin(), list.end(),
                     [](const ST_CHECK_VERSION_RES_VERSION_INFO& a, const ST_CHECK_VERSION_RES_VERSION_INFO& b) {
                         return a.ver < b.ver;
                     });
}

bool check_version_service::begin_download_res() {
    lumen::logDebug("check_version_service::begin_download_res");
    if (state_ != CVST_WAITING_ALLOW_DOWNLOAD_RES) {
        lumen::logDebug(
            "check_version_service::begin_download_res, status(%d) not in CVST_WAITING_ALLOW_DOWNLOAD_RES\n", state_);
        return false;
    }
    lumen::logDebug("getting writable_dir");
    lumen::logDebug("writalbe_dir=%s", writable_dir_.c_str());
    if (!unzip_client::check_file_name_to_create_dir(writable_dir_, kDownTempDir)) {
        lumen::logDebug("%s:%d uz_client_dir.check_file_name_to_create_dir(writable_dir, down_temp_dir)", __FILE__,
                        __LINE__);
        return false;
    }
    lumen::logDebug("un_client_dir checked ");
    // Plain joining again: writable_dir_ has to end with a slash, so that "data/" gives
    // "data/down_temp/".
    const std::string down_temp = writable_dir_ + kDownTempDir;
    for (const ST_CHECK_VERSION_RES_VERSION_INFO& package : local_info_.remote_res_versions) {
        // The first failure ends the run. If 11 fails among 10, 11 and 12, then 10 stays installed
        // and 12 isn't tried.
        if (!install(package, down_temp)) return false;
    }
    return true;
}

bool check_version_service::install(const ST_CHECK_VERSION_RES_VERSION_INFO& package, const std::string& down_temp) {
    const std::string zip = down_temp + http_client::extract_file_name_from_url(package.download_url);
    Json::Value result(Json::objectValue);
    // Filled in before the download so that success and both failures report the same members; the
    // address is sent under this key even when the package was installed.
    result[keys::kErrorFile] = package.download_url;
    result[keys::kNewLocalResVer] = package.ver;
    result[keys::kCurlCode] = 0;
    // Without resuming, the first block received replaces an archive left under the same name by
    // an earlier attempt.
    const int curl = http_client(this).download_file(package.download_url, zip, false);
    if (curl != 0) {
        result[keys::kCurlCode] = curl;
        send_result_status(CVS_RES_UPGRADING_RESULT, CVR_DOWNLOAD_FAILED, NodexJson::compactText(result));
        return false;
    }
    const bool unpacked = unzip_client(this).unzip(zip, writable_dir_);
    send_result_status(CVS_RES_UPGRADING_RESULT, unpacked ? CVR_INSTALLED : CVR_UNZIP_FAILED,
                       NodexJson::compactText(result));
    // The archive is deleted whether or not it could be unpacked. A failed removal is only logged
    // and doesn't change the result.
    const int removed = std::remove(zip.c_str());
    if (removed != 0) lumen::logDebug("remove return %d\n", removed);
    return unpacked;
}

// Reached from a check that found nothing to install and from a completed installation. It relies
// on the host and application version that the check left in local_info_.
void check_version_service::begin_download_server_list() {
    const std::string address = local_info_.gate_host + keys::kGetServerList + "?" + keys::kClientAppVer + "=" +
                                std::to_string(local_info_.l_app_ver);
    std::string reply;
    if (http_client(this).get_remote_string_result(address, reply, kReplyBufferBytes) != 0) {
        send_result_status(CVS_SERVER_LIST_RESULT, CVL_REQUEST_FAILED, "");
        return;
    }
    Json::Value parsed;
    if (!NodexJson::parse(reply, parsed)) {
        send_result_status(CVS_SERVER_LIST_RESULT, CVL_NOT_JSON, "");
        return;
    }
    // The gate's text is passed on exactly as received; parsing it served only to make sure it is
    // JSON.
    send_result_status(CVS_SERVER_LIST_RESULT, CVL_OK, reply);
}
