#include "PoCpp/equip_pObject.h"
