/*
 * Gives the version-check callbacks empty bodies, from connecting and comparing versions through
 * download and unzip to the server list, so a subclass writes just the ones its test looks at. It
 * holds no state and gives nothing back to the caller.
 */
#pragma once
#include <string>
#include <vector>

#include "ServiceBaseLib/icheck_version_notifier.h"

// The update popup's place in tests of the logic service's relay: takes
// every status and does nothing; a test overrides what it records.
class QuietNotifier : public icheck_version_notifier {
public:
    void on_begin_connect_to_server() override {}
    // Errors pass as silently as successes, so a test that must notice one has to override this.
    void on_error(EM_CHECK_VERSION_STATUS_ERROR_TYPE) override {}
    void on_get_version_info_result(EM_CHECK_VERSION_VERSION_INFO_GET_RESULT_FLAG) override {}
    void on_begin_analyzing_version_info() override {}
    // The argument belongs to the caller; an override that needs it later should keep a copy.
    void on_need_upgrade_app_version(ST_CHECK_VERSION_APP_VERSION_INFO&) override {}
    void on_analizing_version_info_result(EM_CHECK_VERSION_ANALYZING_VERSION_RESULT_FLAG) override {}
    void on_need_upgrade_res_version(std::vector<ST_CHECK_VERSION_RES_VERSION_INFO>&) override {}
    void on_upgrade_res_version_result(EM_CHECK_VERSION_RES_UPGRADING_RESULT_FLAG, std::string&, int) override {}
    void on_upgrade_res_version_begin_download() override {}
    void on_upgrade_res_version_download_status(ST_HTTP_CLIENT_DOWNLOAD_PROGRESS_INFO*) override {}
    void on_upgrade_res_version_begin_unzip() override {}
    void on_upgrade_res_version_unzip_status(ST_UNZIP_CLIENT_UNZIP_PROGRESS_INFO*) override {}
    void on_upgrade_res_version_suc(int) override {}
    void on_get_server_list_failed(int) override {}
    void on_get_server_list_ok(std::vector<ST_CHECK_VERSION_SERVER_INFO>&) override {}
};
