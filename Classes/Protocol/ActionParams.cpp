/*
 * Expands the action rows into the definitions that belong to the parameter classes declared from
 * the same rows in the header.
 */
#include "Protocol/ActionParams.h"

#include "engine/base/Dictionary.h"

ACTION_KINDS(KIND_PARAM_DEFINE)
