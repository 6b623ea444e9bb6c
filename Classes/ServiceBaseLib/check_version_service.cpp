#include "ServiceBaseLib/check_version_service.h"

check_version_service* check_version_service::CreateNew() {
    static check_version_service* instance = new check_version_service();
    return instance;
}
