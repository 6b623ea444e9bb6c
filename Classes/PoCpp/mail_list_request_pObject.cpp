#include "PoCpp/mail_list_request_pObject.h"
