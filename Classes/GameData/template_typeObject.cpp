/*
 * Expands JSON_ROW_DEFINE for template_type, which gives template_typeObject its out-of-line
 * definitions.
 */
#include "GameData/template_typeObject.h"

#include "engine/base/Dictionary.h"

JSON_ROW_DEFINE(template_type)
