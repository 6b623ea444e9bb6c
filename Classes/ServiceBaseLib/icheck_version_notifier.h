/*
 * Forms the contract between the version-check flow and whatever displays it, as one pure virtual
 * call per event, so a display must define them all before it can be created. Outcomes arrive as
 * enum flags or integer codes, and details as the records of check_version_records.h. No call
 * returns a value.
 */
#pragma once
#include <string>
#include <vector>

#include "ServiceBaseLib/check_version_records.h"

// Where the update road's steps are shown (the login screen's update
// popup): the logic service calls it on the engine thread.
class icheck_version_notifier {
public:
    // Virtual, so that deleting a display through this interface runs its own destructor.
    virtual ~icheck_version_notifier() = default;
    virtual void on_begin_connect_to_server() = 0;
    virtual void on_error(EM_CHECK_VERSION_STATUS_ERROR_TYPE code) = 0;
    virtual void on_get_version_info_result(EM_CHECK_VERSION_VERSION_INFO_GET_RESULT_FLAG flag) = 0;
    virtual void on_begin_analyzing_version_info() = 0;
    virtual void on_need_upgrade_app_version(ST_CHECK_VERSION_APP_VERSION_INFO& info) = 0;
    virtual void on_analizing_version_info_result(EM_CHECK_VERSION_ANALYZING_VERSION_RESULT_FLAG flag) = 0;
    // The list comes by non-const reference, so a change made to it here is seen by the caller.
    virtual void on_need_upgrade_res_version(std::vector<ST_CHECK_VERSION_RES_VERSION_INFO>& list) = 0;
    virtual void on_upgrade_res_version_result(EM_CHECK_VERSION_RES_UPGRADING_RESULT_FLAG flag,
                                               std::string& download_address, int ver) = 0;
    virtual void on_upgrade_res_version_begin_download() = 0;
    virtual void on_upgrade_res_version_download_status(ST_HTTP_CLIENT_DOWNLOAD_PROGRESS_INFO* info) = 0;
    virtual void on_upgrade_res_version_begin_unzip() = 0;
    virtual void on_upgrade_res_version_unzip_status(ST_UNZIP_CLIENT_UNZIP_PROGRESS_INFO* info) = 0;
    virtual void on_upgrade_res_version_suc(int ver) = 0;
    virtual void on_get_server_list_failed(int code) = 0;
    virtual void on_get_server_list_ok(std::vector<ST_CHECK_VERSION_SERVER_INFO>& list) = 0;
};
