#include "LoginScene/role_info_Object.h"
