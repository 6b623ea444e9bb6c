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
