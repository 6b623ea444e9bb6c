#include "PoCpp/relation_friend_request_pObject.h"
