/*
 * Defines create and init for the GEN rows; OWN rows expand to nothing.
 */
#include "Protocol/QueryParams.h"

#include "engine/base/Dictionary.h"

QUERY_KINDS(KIND_PARAM_DEFINE)
