#pragma once
#include <cstdint>
#include <initializer_list>
#include <string>

// Fills the directives of a text from the string table ("string.json", which
// a downloaded package can replace) with typed arguments, without ever
// handing the text to printf. Directives are taken in order: %d %i %u %x
// %X %o %c take an integer, %s a text; flags, width and precision work as in
// printf, and "%%" is a percent sign. A directive whose kind does not match
// its argument, or that has no argument left, is written as it stands (its
// argument is still used up); "%n" and anything unknown are written as they
// stand too.
class TextFormat {
public:
    class Arg {
    public:
        Arg(int value) : isText_(false), number_(value) {}                            // NOLINT: implicit by design
        Arg(long long value) : isText_(false), number_(value) {}                      // NOLINT
        Arg(const char* text) : isText_(true), text_(text != nullptr ? text : "") {}  // NOLINT
        Arg(std::string text) : isText_(true), text_(std::move(text)) {}              // NOLINT
        bool isText() const { return isText_; }
        long long number() const { return number_; }
        const std::string& text() const { return text_; }

    private:
        bool isText_;
        long long number_ = 0;
        std::string text_;
    };

    static std::string fill(const std::string& format, std::initializer_list<Arg> args);
    // A text with one number in it: its first "%d" alone is replaced by
    // `number`; every other "%" (a "%s", a "%n", a second "%d") is written
    // as it stands. The day labels of the login awards are filled so.
    static std::string fillFirstNumber(const std::string& format, long long number);
};
