#include <string>

#include <gtest/gtest.h>

#include "LoginScene/role_info_Object.h"
#include "engine/base/RefPtr.h"
#include "support/EngineTest.h"

using RoleInfoObjectTest = EngineTest;

namespace {

// The integer values by their key, in key order ("2" is the name).
struct IntKey {
    const char* key;
    int (role_info_Object::*get)() const;
};
const IntKey kIntKeys[] = {
    {"0", &role_info_Object::get_id},        {"1", &role_info_Object::get_account_id},
    {"3", &role_info_Object::get_level},     {"4", &role_info_Object::get_exp},
    {"5", &role_info_Object::get_stamina},   {"6", &role_info_Object::get_max_stamina},
    {"7", &role_info_Object::get_activity},  {"8", &role_info_Object::get_max_activity},
    {"9", &role_info_Object::get_gold},      {"10", &role_info_Object::get_stone},
    {"11", &role_info_Object::get_diamond},  {"12", &role_info_Object::get_prestige},
    {"13", &role_info_Object::get_title},    {"14", &role_info_Object::get_vip_level},
    {"15", &role_info_Object::get_union_id},
};

lumen::RefPtr<role_info_Object> read(const std::string& text) {
    lumen::RefPtr<role_info_Object> role = lumen::make<role_info_Object>();
    role->initWithJson(text);
    return role;
}

}  // namespace

TEST_F(RoleInfoObjectTest, EachKeyFillsItsOwnValue) {
    // Every key a value of its own, so that a value read from a neighbour's key shows.
    std::string text = R"({"2": "Ann")";
    for (const IntKey& k : kIntKeys)
        text += std::string(", \"") + k.key + "\": " + std::to_string(700 + std::stoi(k.key));
    text += "}";
    lumen::RefPtr<role_info_Object> role = read(text);
    EXPECT_EQ(role->get_name(), "Ann");
    for (const IntKey& k : kIntKeys) {
        SCOPED_TRACE(k.key);
        EXPECT_EQ((role.get()->*k.get)(), 700 + std::stoi(k.key));
    }
}

TEST_F(RoleInfoObjectTest, MissingOrWrongValuesReadAsZeroAndNoName) {
    const char* texts[] = {
        "",
        "not json",
        "[1, 2]",
        R"({"16": 5})",                                      // only a key past the record's
        R"({"0": "7", "2": 5, "3": 1.5, "9": 4294967296})",  // a text, a number as name, a real, past 32 bits
    };
    for (const char* text : texts) {
        SCOPED_TRACE(text);
        lumen::RefPtr<role_info_Object> role = read(text);
        EXPECT_EQ(role->get_name(), "");
        for (const IntKey& k : kIntKeys) EXPECT_EQ((role.get()->*k.get)(), 0) << k.key;
    }
}
