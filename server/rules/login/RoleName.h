#pragma once
#include <cstddef>
#include <string>

namespace gameserver {

// The name a new role asks for, taken as it comes (nothing is trimmed), so
// that two names that look alike are one name: well-formed UTF-8 of 1 to
// 12 characters, without control characters (C0, DEL, C1), direction
// marks and overrides, invisible characters or spaces at either end.
class RoleName {
public:
    static constexpr size_t kMaxCharacters = 12;

    // kRetOk for a name a role may take; kRetNameEmpty for an empty or
    // blank one (spaces only), kRetParamError for any other refusal.
    static int check(const std::string& name);
};

}  // namespace gameserver
