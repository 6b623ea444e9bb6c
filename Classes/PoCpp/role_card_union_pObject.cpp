#include "PoCpp/role_card_union_pObject.h"
