#include "server/base/Utf8.h"

#include <cstddef>

namespace gameserver {

namespace {
// The range the byte after a lead byte must lie in: it keeps out overlong
// forms (E0, F0), surrogates (ED) and code points past U+10FFFF (F4).
struct Lead {
    unsigned char first, last;  // lead bytes
    size_t length;              // of the whole sequence
    unsigned char low, high;    // the second byte
};
constexpr Lead kLeads[] = {
    {0xC2, 0xDF, 2, 0x80, 0xBF}, {0xE0, 0xE0, 3, 0xA0, 0xBF}, {0xE1, 0xEC, 3, 0x80, 0xBF}, {0xED, 0xED, 3, 0x80, 0x9F},
    {0xEE, 0xEF, 3, 0x80, 0xBF}, {0xF0, 0xF0, 4, 0x90, 0xBF}, {0xF1, 0xF3, 4, 0x80, 0xBF}, {0xF4, 0xF4, 4, 0x80, 0x8F},
};

bool continuation(unsigned char byte) { return byte >= 0x80 && byte <= 0xBF; }
}  // namespace

bool Utf8::decode(const std::string& text, std::u32string& characters) {
    characters.clear();
    for (size_t k = 0; k < text.size();) {
        const unsigned char lead = static_cast<unsigned char>(text[k]);
        if (lead < 0x80) {
            characters.push_back(lead);
            ++k;
            continue;
        }
        const Lead* form = nullptr;
        for (const Lead& candidate : kLeads)
            if (lead >= candidate.first && lead <= candidate.last) form = &candidate;
        if (form == nullptr || k + form->length > text.size()) return false;
        const unsigned char second = static_cast<unsigned char>(text[k + 1]);
        if (second < form->low || second > form->high) return false;
        char32_t character = lead & (0x7F >> form->length);
        for (size_t m = 1; m < form->length; ++m) {
            const unsigned char byte = static_cast<unsigned char>(text[k + m]);
            if (!continuation(byte)) return false;
            character = (character << 6) | (byte & 0x3F);
        }
        characters.push_back(character);
        k += form->length;
    }
    return true;
}

bool Utf8::wellFormed(const std::string& text) {
    std::u32string characters;
    return decode(text, characters);
}

}  // namespace gameserver
