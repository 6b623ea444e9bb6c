// One game server of the server list, from the JSON text of one element.
#include <string>

#include "LoginScene/service_address_object.h"
#include "engine/base/RefPtr.h"
#include "support/EngineTest.h"

namespace {

// The order matters: both the case table and fieldsOf fill this by position, the four numbers
// first and then the two texts, which is not the order of the keys in the JSON.
struct Fields {
    int id, port, live, status;
    std::string address, name;
};

Fields fieldsOf(const service_address_object& entry) {
    return {entry.get_service_id(),     entry.get_service_port(),    entry.get_service_live(),
            entry.get_service_status(), entry.get_service_address(), entry.get_service_name()};
}

// Uses EXPECT rather than ASSERT, so one run reports all the fields that differ and not just the
// first.
void expectFields(const service_address_object& entry, const Fields& want) {
    const Fields got = fieldsOf(entry);
    EXPECT_EQ(got.id, want.id);
    EXPECT_EQ(got.port, want.port);
    EXPECT_EQ(got.live, want.live);
    EXPECT_EQ(got.status, want.status);
    EXPECT_EQ(got.address, want.address);
    EXPECT_EQ(got.name, want.name);
}

}  // namespace

using ServiceAddressObjectTest = EngineTest;

TEST_F(ServiceAddressObjectTest, AnElementGivesEachKeyItsFieldAndAbsentOrMistypedKeysReadEmpty) {
    struct Case {
        const char* text;
        Fields want;
    };
    // 4294967296 is 2^32, too large for a 32-bit int, and its id reads 0. -1 does fit, so it
    // arrives as the port unchanged.
    const Case cases[] = {
        {R"({"address": "10.0.0.7", "id": 3, "live": 1, "name": "天启三区", "port": 18500, "status": 2})",
         {3, 18500, 1, 2, "10.0.0.7", "天启三区"}},
        {R"({"name": "只有名字"})", {0, 0, 0, 0, "", "只有名字"}},
        // Numbers as texts and texts as numbers are not taken.
        {R"({"address": 7, "id": "3", "live": true, "name": ["x"], "port": 18500.5, "status": null})",
         {0, 0, 0, 0, "", ""}},
        {R"({"id": 4294967296, "port": -1})", {0, -1, 0, 0, "", ""}},
        // Not an object: nothing is read.
        {R"([{"id": 3}])", {0, 0, 0, 0, "", ""}},
        {"not json", {0, 0, 0, 0, "", ""}},
        {"", {0, 0, 0, 0, "", ""}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        // The factory hands back an entry even for text that does not parse; bad input shows as
        // zeros and empty texts, not as null.
        service_address_object* entry = service_address_object::createWithJson(c.text);
        ASSERT_NE(entry, nullptr);
        expectFields(*entry, c.want);
    }
}

TEST_F(ServiceAddressObjectTest, ReadingAgainReplacesEveryFieldAndANonObjectKeepsThem) {
    lumen::RefPtr<service_address_object> entry = service_address_object::createWithJson(
        R"({"address": "a", "id": 1, "live": 1, "name": "n", "port": 2, "status": 1})");
    entry->initWithJson(R"({"id": 9})");
    expectFields(*entry, {9, 0, 0, 0, "", ""});  // absent keys clear what was there
    entry->initWithJson(R"({"address": "b", "id": 5, "live": 2, "name": "m", "port": 6, "status": 3})");
    // "[]" is valid JSON but no object, so the values of the call before must survive it. {"id":
    // 9} above is an object and so wiped the five keys it lacks.
    entry->initWithJson("[]");
    expectFields(*entry, {5, 6, 2, 3, "b", "m"});
}
