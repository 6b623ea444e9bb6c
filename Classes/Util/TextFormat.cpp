/*
 * Walks a format text once, copying plain characters and handing each directive to parse, which
 * fills a Spec. The Spec then steers formatText or formatInteger, and both finish in pad, where
 * sign, fill and body are put together. Arguments are matched by position through a running index
 * in fill. Whatever can't be filled is copied from the format, so a faulty text still gives a
 * readable result.
 */
#include "Util/TextFormat.h"

#include <algorithm>
#include <cctype>
#include <vector>

namespace {

// Caps both width and precision, so "%99999d" pads to 512 characters and not to 99999.
constexpr size_t kMaxWidth = 512;  // no texts wider than a screen

struct Spec {
    bool left = false;
    bool zero = false;
    bool plus = false;
    bool space = false;
    bool alternate = false;
    size_t width = 0;
    // Minus one means that no precision was given, which differs from 0: "%.0d" prints a zero as
    // nothing.
    int precision = -1;
    char conversion = 0;
};

// Digits come out lowest first and are reversed at the end: 26 in base 16 gives "a", then "1", and
// so "1a". The loop runs at least once, so 0 gives "0".
std::string digits(unsigned long long value, unsigned base, bool upper) {
    const char* set = upper ? "0123456789ABCDEF" : "0123456789abcdef";
    std::string out;
    do {
        out.push_back(set[value % base]);
        value /= base;
    } while (value != 0);
    std::reverse(out.begin(), out.end());
    return out;
}

std::string pad(std::string body, const Spec& spec, const std::string& sign = std::string()) {
    size_t length = body.size() + sign.size();
    if (length >= spec.width) return sign + body;
    size_t fill = spec.width - length;
    if (spec.left) return sign + body + std::string(fill, ' ');
    // Zeros go between the sign and the digits: "%05d" with -42 gives "-0042". As in printf, a
    // left flag or a given precision switches zero filling off.
    if (spec.zero && spec.precision < 0 && spec.conversion != 's' && spec.conversion != 'c') {
        return sign + std::string(fill, '0') + body;
    }
    return std::string(fill, ' ') + sign + body;
}

std::string formatInteger(long long value, const Spec& spec) {
    std::string sign;
    unsigned long long magnitude;
    switch (spec.conversion) {
        case 'd':
        case 'i':
            if (value < 0) {
                sign = "-";
                // Negating in unsigned arithmetic also works for the smallest long long, whose
                // positive value does not fit the signed type.
                magnitude = 0ULL - static_cast<unsigned long long>(value);
            } else {
                magnitude = static_cast<unsigned long long>(value);
                if (spec.plus)
                    sign = "+";
                else if (spec.space)
                    sign = " ";
            }
            break;
        default:
            // Unsigned kinds see the 32-bit pattern, as printf does with an int.
            magnitude = static_cast<unsigned long long>(static_cast<uint32_t>(value));
            break;
    }
    // The character is taken from the low byte of the value; precision and the sign flags play no
    // part.
    if (spec.conversion == 'c') return pad(std::string(1, static_cast<char>(value)), spec);
    unsigned base = spec.conversion == 'o' ? 8 : (spec.conversion == 'x' || spec.conversion == 'X') ? 16 : 10;
    std::string body = digits(magnitude, base, spec.conversion == 'X');
    if (spec.precision == 0 && magnitude == 0) body.clear();
    if (spec.precision > 0 && body.size() < static_cast<size_t>(spec.precision)) {
        // Precision is a minimum number of digits, so "%.3d" with 7 gives "007".
        body.insert(0, std::min(static_cast<size_t>(spec.precision), kMaxWidth) - body.size(), '0');
    }
    if (spec.alternate && magnitude != 0) {
        // The prefix is added to the sign and not to the body, so zero filling lands behind it:
        // "%#06x" with 26 gives "0x001a".
        if (base == 16) sign += spec.conversion == 'X' ? "0X" : "0x";
        if (base == 8 && body[0] != '0') body.insert(0, "0");
    }
    return pad(body, spec, sign);
}

std::string formatText(const std::string& text, const Spec& spec) {
    std::string body = text;
    // Precision is a maximum here and counts bytes: "%.3s" with "abcdef" gives "abc".
    if (spec.precision >= 0 && body.size() > static_cast<size_t>(spec.precision)) {
        body.resize(static_cast<size_t>(spec.precision));
    }
    return pad(body, spec);
}

// Reads one directive after its '%'; false when it is not one we fill.
bool parse(const std::string& format, size_t& i, Spec& spec) {
    // On return, i stands on the conversion character or at the end of the text, and fill relies
    // on this to know where the directive stops. Flags may come in any order and may repeat.
    for (; i < format.size(); ++i) {
        char c = format[i];
        if (c == '-')
            spec.left = true;
        else if (c == '0')
            spec.zero = true;
        else if (c == '+')
            spec.plus = true;
        else if (c == ' ')
            spec.space = true;
        else if (c == '#')
            spec.alternate = true;
        else
            break;
    }
    while (i < format.size() && std::isdigit(static_cast<unsigned char>(format[i]))) {
        // The cap is applied after each digit, so a long run of digits can't overflow the number.
        spec.width = std::min(spec.width * 10 + static_cast<size_t>(format[i++] - '0'), kMaxWidth);
    }
    if (i < format.size() && format[i] == '.') {
        ++i;
        // A dot without digits means precision 0.
        spec.precision = 0;
        while (i < format.size() && std::isdigit(static_cast<unsigned char>(format[i]))) {
            spec.precision = std::min(spec.precision * 10 + (format[i++] - '0'), static_cast<int>(kMaxWidth));
        }
    }
    while (i < format.size() && (format[i] == 'h' || format[i] == 'l' || format[i] == 'z' || format[i] == 'j' ||
                                 format[i] == 't' || format[i] == 'L' || format[i] == 'q')) {
        // Length letters are skipped because an Arg carries its own type, so "%lld" and "%d" give
        // the same text.
        ++i;
    }
    if (i >= format.size()) return false;
    spec.conversion = format[i];
    return std::string("diuxXocs").find(spec.conversion) != std::string::npos;
}

}  // namespace

std::string TextFormat::fill(const std::string& format, std::initializer_list<Arg> args) {
    std::vector<const Arg*> queue;
    // Pointers are enough, as the arguments live until the call returns.
    for (const Arg& arg : args) queue.push_back(&arg);
    size_t next = 0;
    std::string out;
    for (size_t i = 0; i < format.size(); ++i) {
        if (format[i] != '%') {
            out.push_back(format[i]);
            continue;
        }
        if (i + 1 < format.size() && format[i + 1] == '%') {
            out.push_back('%');
            ++i;
            continue;
        }
        size_t start = i;
        size_t j = i + 1;
        Spec spec;
        bool known = parse(format, j, spec);
        // The limit matters when the text ends inside a directive, as in "%5", where j is already
        // at the end.
        size_t end = std::min(j + 1, format.size());
        std::string literal = format.substr(start, end - start);
        // The loop's own increment then moves to the character behind the directive.
        i = end - 1;
        if (!known) {
            out += literal;  // "%n", "%q", a lone "%": as they stand
            continue;
        }
        if (next >= queue.size()) {
            out += literal;
            continue;
        }
        // The argument is taken before its kind is checked, so one mismatch does not shift the
        // arguments of later directives.
        const Arg& arg = *queue[next++];
        bool wantsText = spec.conversion == 's';
        if (arg.isText() != wantsText) {
            out += literal;
        } else {
            out += wantsText ? formatText(arg.text(), spec) : formatInteger(arg.number(), spec);
        }
    }
    return out;
}

std::string TextFormat::fillFirstNumber(const std::string& format, long long number) {
    // Just the bare two-character form counts, so a text with only "%2d" is returned unchanged.
    // "Day %d %s" with 3 gives "Day 3 %s".
    const size_t at = format.find("%d");
    if (at == std::string::npos) return format;
    return format.substr(0, at) + std::to_string(number) + format.substr(at + 2);
}
