#include "PoCpp/task_log_pObject.h"
