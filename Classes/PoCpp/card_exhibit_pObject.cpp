#include "PoCpp/card_exhibit_pObject.h"
