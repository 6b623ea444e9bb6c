#include "PoCpp/role_card_union_add_pObject.h"
