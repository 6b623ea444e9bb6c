#include "PoCpp/item_chip_pObject.h"
