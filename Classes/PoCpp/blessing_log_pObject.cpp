#include "PoCpp/blessing_log_pObject.h"
