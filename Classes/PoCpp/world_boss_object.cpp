#include "PoCpp/world_boss_object.h"
