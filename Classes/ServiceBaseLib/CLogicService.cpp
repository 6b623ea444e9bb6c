/*
 * Handles the events of the logic service: OnProcessEventPump chooses by type and copies the
 * payload into a local record or string. Connect statuses go to onConnectStatus, which updates the
 * flags, calls OnSocketConnected and shows an alert for a failed or lost connection. Version-check
 * statuses go to on_check_version_status, which parses the JSON where there is some and calls the
 * notifier; download and unzip progress reach the notifier directly. Without a notifier these are
 * dropped, except that status 10 still purges the file cache. OnReset puts the flags, the message
 * counter and the notifier pointer back.
 */
#include "ServiceBaseLib/CLogicService.h"

#include <json/value.h>

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include "Alert/AlertOneButtonNode.h"
#include "GameData/StringConfig.h"
#include "GameData/global_config.h"
#include "ServiceBaseLib/check_version_keys.h"
#include "ServiceBaseLib/icheck_version_notifier.h"
#include "Util/NodexJson.h"
#include "engine/core/Engine.h"
#include "engine/platform/Log.h"

namespace keys = check_version_keys;

namespace {

int intOf(const Json::Value& object, const char* key) {
    // The const lookup adds no key: a missing one reads as null and so gives 0. The value must be
    // an object or null, as jsoncpp refuses a key lookup on other kinds.
    const Json::Value& v = object[key];
    return NodexJson::isInt32(v) ? v.asInt() : 0;
}

// A version or id as the gate writes it: an integer from 0 to `most`. A
// number that is negative, too large or not an integer makes the answer
// malformed.
bool wordOf(const Json::Value& object, const char* key, uint32_t most, uint32_t& out) {
    const Json::Value& v = object[key];
    // An absent key is accepted as 0; only a value that is present and unfit fails.
    if (v.isNull()) {
        out = 0;
        return true;
    }
    // The type test is needed because isUInt64 also accepts a real number with a whole value, such
    // as 3.0. With a limit of INT32_MAX, 2147483647 passes and 2147483648 fails.
    if ((v.type() != Json::intValue && v.type() != Json::uintValue) || !v.isUInt64() || v.asUInt64() > most) {
        return false;
    }
    out = static_cast<uint32_t>(v.asUInt64());
    return true;
}

std::string textOf(const Json::Value& object, const char* key) {
    const Json::Value& v = object[key];
    // A number is not turned into text, as asString alone would do; it gives the empty string.
    return v.isString() ? v.asString() : std::string();
}

// The version records of the gate's answers; false when the text is not
// of the expected shape.
template <class Record>
bool readVersion(const Json::Value& v, Record& out) {
    uint32_t ver = 0;
    // Only the version number can fail an object; the other fields fall back to 0 or empty text.
    // It is checked before the record is touched, so a failed read leaves the record as it was.
    if (!v.isObject() || !wordOf(v, keys::kVer, INT32_MAX, ver)) return false;
    out.ver = static_cast<int>(ver);
    out.is_debug = intOf(v, keys::kIsDebug);
    out.show_ver = textOf(v, keys::kShowVer);
    out.desc = textOf(v, keys::kDesc);
    out.download_url = textOf(v, keys::kDownloadUrl);
    return true;
}

bool readServers(const Json::Value& list, std::vector<ST_CHECK_VERSION_SERVER_INFO>& out) {
    if (!list.isArray()) return false;
    for (const auto& v : list) {
        // An entry that is not an object is skipped, but one malformed id fails the whole list.
        // Servers read before it stay in the output, so the caller must look at the result first.
        if (!v.isObject()) continue;
        ST_CHECK_VERSION_SERVER_INFO server;
        if (!wordOf(v, keys::kId, UINT32_MAX, server.id)) return false;
        server.name = textOf(v, keys::kName);
        server.address = textOf(v, keys::kAddress);
        server.port = intOf(v, keys::kPort);
        server.recommand_status = intOf(v, keys::kRecommandStatus);
        server.open_status = intOf(v, keys::kOpenStatus);
        server.req_min_client_app_ver = intOf(v, keys::kReqMinClientAppVer);
        server.req_max_client_app_ver = intOf(v, keys::kReqMaxClientAppVer);
        out.push_back(server);
    }
    return true;
}

}  // namespace

void CLogicService::alertNodeClickedButton(AlertNode* alert, int index) {
    AlertDelegate::alertNodeClickedButton(alert, index);
    if (lumen::Engine* engine = lumen::Engine::current()) engine->director().end();
}

void CLogicService::OnReset() {
    connected_ = false;
    msgCounter_ = 0;
    connecting_ = false;
    // The pointer is only forgotten; this service does not own the notifier and never deletes it.
    notifier_ = nullptr;
}

void CLogicService::OnProcessEventPump(const ST_EVENT& event, bool& handled) {
    // Assumed at first, and taken back only for an unknown type, which CServiceBase::Handle then
    // tries against its own types.
    handled = true;
    switch (event.type) {
        case EVENT_CONNECT_STATUS: {
            ST_SOCKET_CONNECT_INFO record;
            // A payload shorter than the record leaves the remaining fields zero; a longer one is
            // cut to the record's size.
            std::memset(&record, 0, sizeof record);
            std::memcpy(&record, event.payload, std::min(sizeof record, static_cast<size_t>(event.length)));
            onConnectStatus(record);
            break;
        }
        case EVENT_VERSION_STATUS: {
            // The text is read by its length; a trailing zero is not part of it.
            size_t length = strnlen(reinterpret_cast<const char*>(event.payload), static_cast<size_t>(event.length));
            on_check_version_status(event.p1, event.p2,
                                    std::string(reinterpret_cast<const char*>(event.payload), length));
            break;
        }
        case EVENT_DOWNLOAD_PROGRESS: {
            // Without a notifier the event still counts as handled, so it is not printed as
            // unsupported.
            if (notifier_ == nullptr) break;
            ST_HTTP_CLIENT_DOWNLOAD_PROGRESS_INFO info;
            std::memset(&info, 0, sizeof info);
            std::memcpy(&info, event.payload, std::min(sizeof info, static_cast<size_t>(event.length)));
            // The name may fill its array to the last byte; this zero guarantees that it ends
            // inside the record.
            info.file_name[sizeof info.file_name - 1] = 0;
            notifier_->on_upgrade_res_version_download_status(&info);
            break;
        }
        case EVENT_UNZIP_PROGRESS: {
            if (notifier_ == nullptr) break;
            ST_UNZIP_CLIENT_UNZIP_PROGRESS_INFO info;
            std::memset(&info, 0, sizeof info);
            std::memcpy(&info, event.payload, std::min(sizeof info, static_cast<size_t>(event.length)));
            info.name[sizeof info.name - 1] = 0;
            notifier_->on_upgrade_res_version_unzip_status(&info);
            break;
        }
        default: handled = false; break;
    }
}

void CLogicService::onConnectStatus(const ST_SOCKET_CONNECT_INFO& record) {
    // Each reported status ends the attempt, whether it succeeded or not.
    connecting_ = false;
    if (record.status == ST_SOCKET_CONNECT_INFO::CONNECTED) {
        // Set before the call, so an OnSocketConnected override already finds IsConnected true.
        // The other path below keeps the same order.
        connected_ = true;
        OnSocketConnected(true);
        std::printf("CLogicService get event SET_CONNECT_STATUS: status=CS_CONNECTED\n");
        return;
    }
    StringConfig* strings = StringConfig::shareConfig();
    if (record.status == ST_SOCKET_CONNECT_INFO::CONNECT_FAILED) {
        // This service does not become the alert's delegate here, unlike for a lost connection, so
        // a failed attempt does not lead to alertNodeClickedButton.
        AlertOneButtonNode::alertMessage(strings->getString(200005),
                                         strings->getString(200006) + std::to_string(record.error), "")
            ->show();
    } else if (record.status == ST_SOCKET_CONNECT_INFO::CONNECTION_LOST) {
        AlertOneButtonNode* alert = AlertOneButtonNode::alertMessage(
            strings->getString(200005), strings->getString(200007) + std::to_string(record.error), "");
        alert->setDelegate(this);
        alert->show();
    }
    // A status that is neither a failure nor a loss shows no alert but still counts as
    // disconnected.
    connected_ = false;
    OnSocketConnected(false);
    std::printf("CLogicService get event SET_CONNECT_STATUS: status=%d\n", record.status);
}

void CLogicService::on_check_version_status(int status, int detail, const std::string& text) {
    if (status == 10) {
        // A package was unpacked into the writable folder from the update's
        // own thread, around the file layer: forget where names were found,
        // so the next read (a table lookup among them) finds the unpacked
        // files, whether or not a popup follows the update.
        if (lumen::Engine* engine = lumen::Engine::current()) engine->files().purgeCache();
    }
    if (notifier_ == nullptr) {
        std::printf("%s:%d _check_verion_notifier\n", __FILE__, __LINE__);
        return;
    }
    Json::Value root;
    switch (status) {
        case 1: notifier_->on_begin_connect_to_server(); break;
        case 2: notifier_->on_get_version_info_result(detail); break;
        case 3: notifier_->on_begin_analyzing_version_info(); break;
        case 4:
            // The detail decides how the text is read: 5 carries one version object, 6 an array of
            // them. Other values are passed on as a plain result and the text is not parsed.
            if (detail == 5) {
                ST_CHECK_VERSION_APP_VERSION_INFO info;
                if (NodexJson::parse(text, root) && readVersion(root, info)) {
                    notifier_->on_need_upgrade_app_version(info);
                } else {
                    std::printf("check_version_service::json_str_to_version_info_struct(str_json, app_version_info)\n");
                }
            } else if (detail == 6) {
                std::vector<ST_CHECK_VERSION_RES_VERSION_INFO> list;
                bool ok = NodexJson::parse(text, root) && root.isArray();
                for (const auto& v : root) {
                    ST_CHECK_VERSION_RES_VERSION_INFO info;
                    // Once ok is false no further record is read, so one malformed entry refuses
                    // the whole list. An empty array passes and gives the notifier an empty list.
                    ok = ok && readVersion(v, info);
                    list.push_back(info);
                }
                if (ok) {
                    notifier_->on_need_upgrade_res_version(list);
                } else {
                    std::printf(
                        "check_version_service::json_str_to_res_version_info_vector(str_json, vect_version_info)\n");
                }
            } else {
                notifier_->on_analizing_version_info_result(detail);
            }
            break;
        case 6: notifier_->on_upgrade_res_version_begin_download(); break;
        case 8: notifier_->on_upgrade_res_version_begin_unzip(); break;
        case 10: {
            // These values stand when the text cannot be read: the notifier is still called, with
            // version 0 and no file name.
            int version = 0;
            std::string errorFile;
            if (NodexJson::parse(text, root) && root.isObject()) {
                uint32_t installed = 0;
                if (wordOf(root, keys::kNewLocalResVer, INT32_MAX, installed)) version = static_cast<int>(installed);
                errorFile = textOf(root, keys::kErrorFile);
            }
            // Only detail 0 changes the stored version, and it does so before the notifier is
            // called, which can then already read the new one.
            if (detail == 0) global_config::share()->set_local_res_ver(version);
            notifier_->on_upgrade_res_version_result(detail, errorFile, version);
            break;
        }
        case 11:
            // Only detail 0 carries a server list. Details 1 and 2 are reported as failures, and
            // other values are ignored.
            if (detail == 0) {
                std::vector<ST_CHECK_VERSION_SERVER_INFO> servers;
                if (NodexJson::parse(text, root) && readServers(root, servers)) {
                    notifier_->on_get_server_list_ok(servers);
                } else {
                    std::printf("check_version_service::json_str_to_server_vect_info(str_json, vect_server_info)\n");
                }
            } else if (detail == 1 || detail == 2) {
                notifier_->on_get_server_list_failed(detail);
            }
            break;
        case 12: notifier_->on_error(detail); break;
        default: break;  // 5, 7, 9 and others: nothing
    }
}
