#pragma once
#include <string>

namespace gameserver {

// Reading UTF-8 texts strictly: a byte sequence is text only when every
// character is encoded in its shortest form, none is a surrogate half
// (U+D800 to U+DFFF) and none lies past U+10FFFF.
class Utf8 {
public:
    // The characters of `text`; false (and `characters` cut short) at the
    // first byte that does not start a well-formed character.
    static bool decode(const std::string& text, std::u32string& characters);
    static bool wellFormed(const std::string& text);
};

}  // namespace gameserver
