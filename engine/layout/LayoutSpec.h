#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include <json/value.h>

namespace lumen {

// One element of a layout file (a node, a timeline, a track), read with
// its kinds checked: a value of the wrong kind is refused with an error
// line naming the file and the element ("root.children[2].pos"), and reads
// as absent, so the rest of the file is still read.
class LayoutSpec {
public:
    LayoutSpec(const Json::Value& value, const std::string& file, std::string where);

    const Json::Value& value() const { return value_; }
    const std::string& where() const { return where_; }

    // The member's text; "" when absent (or refused).
    std::string text(const char* key) const;
    // The member's value when present and of the kind; false otherwise.
    bool number(const char* key, double& out) const;
    bool integer(const char* key, int& out) const;
    bool flag(const char* key, bool& out) const;
    // [x, y]: an array of at least two numbers.
    bool pair(const char* key, float& x, float& y) const;
    // An array of `count` numbers (or more), each clamped to 0-255.
    bool bytes(const char* key, size_t count, uint8_t* out) const;
    // An object member (custom properties); null when absent or refused.
    const Json::Value& object(const char* key) const;
    // An array member's elements; none when absent or refused.
    const Json::Value& list(const char* key) const;
    // The elements of an array member that are objects; each other element
    // is refused with its own line.
    std::vector<LayoutSpec> objects(const char* key) const;

    // Refuses a value of this element: "<file>: <where>.<key> <why>".
    void refuse(const char* key, const char* why) const;

private:
    const Json::Value& member(const char* key) const;

    const Json::Value& value_;
    const std::string& file_;
    std::string where_;
};

}  // namespace lumen
