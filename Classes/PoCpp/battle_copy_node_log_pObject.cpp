#include "PoCpp/battle_copy_node_log_pObject.h"
