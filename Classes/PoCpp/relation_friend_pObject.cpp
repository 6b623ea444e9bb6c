#include "PoCpp/relation_friend_pObject.h"
