#pragma once
#include <cstdint>

// One attribute line of a piece: the string-table id of the attribute's
// name and its value.
struct ST_PROPERTY_INFO {
    int32_t string_id;
    int32_t value;
};
