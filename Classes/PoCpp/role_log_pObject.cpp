#include "PoCpp/role_log_pObject.h"
