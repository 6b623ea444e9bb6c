#include "PoCpp/world_boss_rank_object.h"
