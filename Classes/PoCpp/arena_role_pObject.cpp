#include "PoCpp/arena_role_pObject.h"
