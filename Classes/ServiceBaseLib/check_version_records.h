#pragma once
#include <cstdint>
#include <string>
#include <vector>

// What the gate server answers, as the update road hands it around.
struct ST_CHECK_VERSION_APP_VERSION_INFO {
    int ver = 0;
    int is_debug = 0;
    std::string show_ver;
    std::string desc;
    std::string download_url;
};

// One resource package (the same fields; ver is the resource version it brings).
struct ST_CHECK_VERSION_RES_VERSION_INFO {
    int ver = 0;
    int is_debug = 0;
    std::string show_ver;
    std::string desc;
    std::string download_url;
};

struct ST_CHECK_VERSION_SERVER_INFO {
    unsigned int id = 0;
    std::string name;
    std::string address;
    int port = 0;
    int recommand_status = 0;
    int open_status = 0;
    int req_min_client_app_ver = 0;
    int req_max_client_app_ver = 0;
};

// Download progress, carried by value in an event's payload.
struct ST_HTTP_CLIENT_DOWNLOAD_PROGRESS_INFO {
    char file_name[256];
    int32_t total;  // -1 when the size is not known
    int32_t received;
    int32_t speed;  // bytes a second
};

// Unpacking progress, carried by value in an event's payload.
struct ST_UNZIP_CLIENT_UNZIP_PROGRESS_INFO {
    int32_t index;  // entries finished before this one
    int32_t count;
    char name[50];  // at most 49 characters of the entry's name
};

typedef int EM_CHECK_VERSION_STATUS_ERROR_TYPE;
typedef int EM_CHECK_VERSION_VERSION_INFO_GET_RESULT_FLAG;
typedef int EM_CHECK_VERSION_ANALYZING_VERSION_RESULT_FLAG;
typedef int EM_CHECK_VERSION_RES_UPGRADING_RESULT_FLAG;

// What the version-check service knows of this client and of the gate's
// last answer, in the order the check fills it.
struct ST_CHECK_VERSION_SERVICE_LOCAL_INFO {
    std::string gate_host;  // the gate's base address, ending with "/"
    int l_app_ver = 0;
    int l_res_ver = 0;
    int l_platform_type = 0;
    int l_platform_id = 0;
    ST_CHECK_VERSION_APP_VERSION_INFO remote_app_version;
    std::vector<ST_CHECK_VERSION_RES_VERSION_INFO> remote_res_versions;
};

// The statuses the version-check service reports (event 6, parameter 1).
enum EM_CHECK_VERSION_STATUS_TYPE : int {
    CVS_BEGIN_CONNECT = 1,
    CVS_VERSION_INFO_GET_RESULT = 2,
    CVS_BEGIN_ANALYZING = 3,
    CVS_ANALYZING_RESULT = 4,
    CVS_DOWNLOAD_STATUS = 7,
    CVS_UNZIP_STATUS = 9,
    CVS_RES_UPGRADING_RESULT = 10,
    CVS_SERVER_LIST_RESULT = 11,
    CVS_ERROR = 12,
};

// Codes of status 12.
enum : int { CVE_CONFIG_NOT_JSON = 1, CVE_CONFIG_WRONG_TYPE = 2, CVE_EXCEPTION = 3 };
// Codes of status 2.
enum : int { CVG_REQUEST_FAILED = 1, CVG_NOT_JSON = 2 };
// Results of the analysis; 1 to 4 are sent as codes of status 4.
enum : int {
    CVA_NOTHING = 0,
    CVA_NO_APP_VER = 1,
    CVA_NO_RES_VER_LIST = 2,
    CVA_BAD_APP_VER = 3,
    CVA_BAD_RES_VER = 4,
    CVA_UPGRADE_APP = 5,
    CVA_UPGRADE_RES = 6,
};
// Codes of status 10.
enum : int { CVR_INSTALLED = 0, CVR_DOWNLOAD_FAILED = 5, CVR_UNZIP_FAILED = 6 };
// Codes of status 11.
enum : int { CVL_OK = 0, CVL_REQUEST_FAILED = 1, CVL_NOT_JSON = 2 };
