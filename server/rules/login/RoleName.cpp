#include "server/rules/login/RoleName.h"

#include <algorithm>
#include <iterator>

#include "server/base/ServerCodes.h"
#include "server/base/Utf8.h"

namespace gameserver {

namespace {

struct Range {
    char32_t first, last;
};

// Characters no name may hold: control characters, the embedding,
// override and isolate controls of text direction, and the characters
// that show nothing (zero-width spaces, joiners, direction marks, the word
// joiner and invisible operators, the byte-order mark).
constexpr Range kRefused[] = {
    {0x0000, 0x001F}, {0x007F, 0x009F}, {0x200B, 0x200F}, {0x202A, 0x202E},
    {0x2060, 0x2064}, {0x2066, 0x2069}, {0xFEFF, 0xFEFF},
};

// The space characters: a name may hold them inside, not at either end.
constexpr char32_t kSpaces[] = {0x0020, 0x00A0, 0x1680, 0x2000, 0x2001, 0x2002, 0x2003, 0x2004, 0x2005,
                                0x2006, 0x2007, 0x2008, 0x2009, 0x200A, 0x202F, 0x205F, 0x3000};

bool refused(char32_t c) {
    return std::any_of(std::begin(kRefused), std::end(kRefused),
                       [c](const Range& range) { return c >= range.first && c <= range.last; });
}

bool space(char32_t c) { return std::find(std::begin(kSpaces), std::end(kSpaces), c) != std::end(kSpaces); }

}  // namespace

int RoleName::check(const std::string& name) {
    std::u32string characters;
    if (!Utf8::decode(name, characters)) return kRetParamError;
    if (std::all_of(characters.begin(), characters.end(), space)) return kRetNameEmpty;
    if (characters.size() > kMaxCharacters) return kRetParamError;
    if (space(characters.front()) || space(characters.back())) return kRetParamError;
    if (std::any_of(characters.begin(), characters.end(), refused)) return kRetParamError;
    return kRetOk;
}

}  // namespace gameserver
