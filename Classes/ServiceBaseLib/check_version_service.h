#pragma once
#include "ServiceBaseLib/CServiceBase.h"

// The version-check service (id 3) on its own thread: it starts and stops, and checks nothing yet.
class check_version_service : public CServiceBase {
public:
    // The one service, made on first use and never destroyed.
    static check_version_service* CreateNew();

private:
    check_version_service() : CServiceBase(SERVICE_CHECK_VERSION, true) {}
};
