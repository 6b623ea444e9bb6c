#include "PoCpp/battle_pass_level_rank_pObject.h"
