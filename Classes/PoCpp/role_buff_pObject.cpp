#include "PoCpp/role_buff_pObject.h"
