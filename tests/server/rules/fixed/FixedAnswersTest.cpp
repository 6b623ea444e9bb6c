// The server's fixed answers: every kind the client sends is answered, the
// sample player's records come as the client reads them, and they name only
// rows of the packaged tables.
#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <map>
#include <set>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

#include "GameData/CoreData.h"
#include "MsgObject/BaseReusltData.h"
#include "PoCpp/card_pObject.h"
#include "PoCpp/card_skill_pObject.h"
#include "PoCpp/equip_pObject.h"
#include "PoCpp/item_chip_pObject.h"
#include "PoCpp/item_pObject.h"
#include "PoCpp/role_buff_pObject.h"
#include "PoCpp/role_card_team_pObject.h"
#include "PoCpp/role_detail_pObject.h"
#include "PoCpp/role_pObject.h"
#include "Protocol/ActionKinds.h"
#include "Protocol/ActionManage.h"
#include "Protocol/QueryActionManage.h"
#include "Protocol/QueryKinds.h"
#include "engine/base/Array.h"
#include "engine/base/Integer.h"
#include "server/JsonTesting.h"
#include "server/base/JsonText.h"
#include "server/base/ServerCodes.h"
#include "server/base/ServerLog.h"
#include "server/network/ConnectionState.h"
#include "server/network/HandlerRegistry.h"
#include "server/network/Request.h"
#include "server/network/RequestDispatcher.h"
#include "server/rules/fixed/FixedAnswers.h"
#include "server/testmode/SampleState.h"
#include "support/GameTest.h"

using namespace gameserver;

namespace {

// ---- the client's kinds, from its own tables ----------------------------------

struct Param {
    // The first letter of the type column in the client's tables, taken by the macro below.
    char type;  // 'I' integer, 'T' text, 'L' list
    const char* name;
};
// A kind is known by frame and name together, and `sent` is the number that goes over the wire in
// that frame.
struct ClientKind {
    const char* name;
    uint32_t frame;
    int sent;
    std::vector<Param> params;
};

// Turns the type column into text and takes its first character, so the test needs no types of its
// own for the client's parameters.
#define FIXED_TEST_PARAM(TYPE, NAME) \
    Param { #TYPE[0], #NAME }
// The columns are matched by position: just the sent number, the name and the trailing parameters
// are used, but a column added to the client's table has to be added here and in the query macro
// too.
#define FIXED_TEST_ACTION(NO, SENT, K, PCLS, PARAM, SEND, SMODE, REG, RMODE, KEY, STEP, SKIND, ...) \
    ClientKind{#K, kAction, SENT, {KIND_FOR_EACH(FIXED_TEST_PARAM, KIND_COMMA, __VA_ARGS__)}},
#define FIXED_TEST_QUERY(NO, SENT, K, PCLS, PARAM, SEND, SMODE, REG, RMODE, KEY, STEP, SKIND, ...) \
    ClientKind{#K, kQuery, SENT, {KIND_FOR_EACH(FIXED_TEST_PARAM, KIND_COMMA, __VA_ARGS__)}},
// Built from the client's own tables, so a kind added there is tested here without a further edit.
const std::vector<ClientKind> kClientKinds = {ACTION_KINDS(FIXED_TEST_ACTION) QUERY_KINDS(FIXED_TEST_QUERY)};
#undef FIXED_TEST_PARAM
#undef FIXED_TEST_ACTION
#undef FIXED_TEST_QUERY

// A misspelt name is reported here by name; the -1 lets the test go on to its own checks instead
// of crashing.
int sentNumber(uint32_t frame, const std::string& name) {
    for (const ClientKind& kind : kClientKinds)
        if (kind.frame == frame && kind.name == name) return kind.sent;
    ADD_FAILURE() << "the client has no kind " << name;
    return -1;
}

// ---- the client's record keys ---------------------------------------------------

struct Key {
    // Records travel with short keys such as "0", and the client names the field behind each, such
    // as "id". `text` tells a string field from an integer one.
    std::string key;
    std::string field;
    bool text;
};
using Keys = std::vector<Key>;

// The trailing comma belongs to the entry, because the key lists put nothing between their lines.
#define FIXED_TEST_INT_KEY(KEY, NAME) Key{KEY, #NAME, false},
#define FIXED_TEST_TEXT_KEY(KEY, NAME) Key{KEY, #NAME, true},
// Pastes the class name to _KEYS and hands that list both entry macros, so a class works here only
// if the client defines such a list for it. The braces around the expansion make it a Keys value.
#define FIXED_TEST_KEYS(CLS) \
    Keys { CLS##_KEYS(FIXED_TEST_INT_KEY, FIXED_TEST_TEXT_KEY) }
const Keys kRoleKeys = FIXED_TEST_KEYS(role_pObject);
const Keys kRoleDetailKeys = FIXED_TEST_KEYS(role_detail_pObject);
const Keys kCardKeys = FIXED_TEST_KEYS(card_pObject);
const Keys kTeamSlotKeys = FIXED_TEST_KEYS(role_card_team_pObject);
const Keys kItemKeys = FIXED_TEST_KEYS(item_pObject);
const Keys kChipKeys = FIXED_TEST_KEYS(item_chip_pObject);
const Keys kEquipKeys = FIXED_TEST_KEYS(equip_pObject);
const Keys kCardSkillKeys = FIXED_TEST_KEYS(card_skill_pObject);
const Keys kBuffKeys = FIXED_TEST_KEYS(role_buff_pObject);
#undef FIXED_TEST_KEYS
#undef FIXED_TEST_TEXT_KEY
#undef FIXED_TEST_INT_KEY

// A record read by the client's field names ("level", "card_type", ...).
class Fields {
public:
    // Keeps references to both arguments. A record has to outlive its Fields, so bind one to a
    // named value or to an element of a list that stays alive, not to a temporary kept for later.
    Fields(const Json::Value& record, const Keys& keys) : record_(record), keys_(keys) {}
    int operator[](const std::string& field) const {
        // A key missing from the record reads as 0, as jsoncpp converts null that way. The exact
        // key check in SampleStateTest is what tells a missing field from a real 0.
        for (const Key& key : keys_)
            if (key.field == field) return record_[key.key].asInt();
        ADD_FAILURE() << "the client reads no field " << field;
        return 0;
    }

private:
    const Json::Value& record_;
    const Keys& keys_;
};

bool isInteger(const Json::Value& value) {
    // The type is checked as well because jsoncpp's isInt also accepts a real number without a
    // fraction, such as 2.0, and the client's fields have to be written as integers.
    return (value.type() == Json::intValue || value.type() == Json::uintValue) && value.isInt();
}

// ---- the packaged tables -----------------------------------------------------------

Json::Value table(const std::string& name) {
    // A file that cannot be opened leaves the text empty, so it fails the check below under the
    // table's name.
    std::ifstream file(std::string(GAME_RESOURCES_DIR) + "/Json/" + name + ".json");
    std::stringstream text;
    text << file.rdbuf();
    Json::Value rows;
    EXPECT_TRUE(JsonText::parse(text.str(), rows) && rows.isArray()) << name;
    return rows;
}

// The first row whose members have these integer values; null when none.
const Json::Value* rowWith(const Json::Value& rows, const std::map<std::string, int>& values) {
    // The result points into `rows`, so the caller has to keep the table in a variable for as long
    // as it uses the row.
    for (const Json::Value& row : rows) {
        // A member that is missing or not an integer counts as no match; the isInt check also
        // keeps asInt from throwing on text.
        const bool match = std::all_of(values.begin(), values.end(), [&](const auto& value) {
            return row[value.first].isInt() && row[value.first].asInt() == value.second;
        });
        if (match) return &row;
    }
    return nullptr;
}

// ---- answering in process ------------------------------------------------------------

std::string requestText(int kind, const Json::Value& params) {
    // The same envelope for actions and queries; the frame, passed beside the text, tells them
    // apart.
    Json::Value request(Json::objectValue);
    request["action_type"] = kind;
    request["params"] = params;
    return JsonText::write(request);
}

Json::Value ids(const std::vector<Json::Value>& records) {
    Json::Value list(Json::arrayValue);
    for (const Json::Value& record : records) list.append(record["0"]);
    return list;
}

// Lists carry each record inside an object of one member, so an item with id 5 comes as
// {"game_item": {"0": 5, ...}}.
Json::Value wrapped(const char* member, const std::vector<Json::Value>& records) {
    Json::Value list(Json::arrayValue);
    for (const Json::Value& record : records) {
        Json::Value element(Json::objectValue);
        element[member] = record;
        list.append(element);
    }
    return list;
}

Json::Value withIdArray(const Json::Value& idArray) {
    Json::Value params(Json::objectValue);
    params["id_array"] = idArray;
    return params;
}

// Sends requests to the dispatcher in process, without a socket. `reply` gives the whole answer
// with its envelope and takes a raw number, so it can ask for kinds that do not exist; `data`
// takes a client's kind by name and gives just the payload.
class FixedAnswersTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The log's quiet flag is static and would outlast the fixture, so TearDown turns it off
        // again for the tests that follow in this process.
        ServerLog::setQuiet(true);
        installFixedAnswers(handlers);
    }
    void TearDown() override { ServerLog::setQuiet(false); }

    Json::Value reply(uint32_t frame, int kind, const Json::Value& params = Json::Value(Json::objectValue)) {
        // The params are written to text and decoded again, so handlers see what parsing makes of
        // them and not the values built here.
        return dispatcher.answer(Request::decode(frame, 1, requestText(kind, params)), state);
    }
    Json::Value data(uint32_t frame, const std::string& kind,
                     const Json::Value& params = Json::Value(Json::objectValue)) {
        return reply(frame, sentNumber(frame, kind), params)["data"];
    }

    // The order matters: members are built from top to bottom, and the dispatcher is given the
    // registry.
    HandlerRegistry handlers;
    RequestDispatcher dispatcher{handlers};
    ConnectionState state{1};
    const SampleState& sample = SampleState::get();
};

}  // namespace

TEST_F(FixedAnswersTest, EveryKindIsAnsweredWhateverItsParams) {
    // Params as the client sends them, of the wrong types, null, and none.
    struct Variant {
        // One value for each parameter type. `present` separates a null member from a member that
        // is not there at all.
        const char* name;
        Json::Value integer, text, list;
        bool present;
    };
    Json::Value cardIds(Json::arrayValue);
    cardIds.append(1);
    cardIds.append(4);
    const Variant variants[] = {
        {"as sent", 1, "text", cardIds, true},
        {"wrong types", "1", 7, parsed(R"({"id":1})"), true},
        {"null", Json::Value(), Json::Value(), Json::Value(), true},
        {"absent", Json::Value(), Json::Value(), Json::Value(), false},
    };
    for (const Variant& variant : variants) {
        for (const ClientKind& kind : kClientKinds) {
            SCOPED_TRACE(std::string(kind.name) + ", params " + variant.name);
            Json::Value params(Json::objectValue);
            for (const Param& param : kind.params) {
                // With `present` false the params stay an empty object, whatever the kind asks
                // for.
                if (variant.present)
                    params[param.name] = param.type == 'I'   ? variant.integer
                                         : param.type == 'T' ? variant.text
                                                             : variant.list;
            }
            const Json::Value answer = reply(kind.frame, kind.sent, params);
            EXPECT_EQ(answer["action_type"], Json::Value(kind.sent));
            // The params come back unchanged even when their types are wrong, so nothing is
            // converted or dropped on the way.
            EXPECT_EQ(answer["params"], params);
            const Json::Value& data = answer["data"];
            ASSERT_TRUE(isInteger(data["ret"])) << JsonText::write(data);
            // Known kinds succeed in all four variants: odd params lead to an emptier answer and
            // not to an error.
            EXPECT_EQ(data["ret"].asInt(), kRetOk);
            // The client reads the member that sorts highest: one payload at most.
            EXPECT_LE(data.size(), 2u) << JsonText::write(data);
        }
    }
}

TEST_F(FixedAnswersTest, OnlyTheClientsKindsAreAnswered) {
    // Holds frame and number together, as the same number can be an action in one frame and a
    // query, or nothing, in the other.
    std::set<std::pair<uint32_t, int>> known;
    for (const ClientKind& kind : kClientKinds) known.insert({kind.frame, kind.sent});
    for (uint32_t frame : {kAction, kQuery}) {
        // Runs from below zero to 1000, which also tries the gaps between the client's numbers:
        // 1002 kinds in each of the two frames.
        for (int kind = -1; kind <= 1000; ++kind) {
            SCOPED_TRACE("frame " + std::to_string(frame) + ", kind " + std::to_string(kind));
            const int expected = known.count({frame, kind}) > 0 ? kRetOk : kRetParamError;
            EXPECT_EQ(reply(frame, kind)["data"]["ret"].asInt(), expected);
        }
    }
}

TEST_F(FixedAnswersTest, ByIdQueriesAnswerTheNamedRecordsInTheirOrder) {
    // `records` is a reference into the sample, which SampleState::get hands out by reference, so
    // no list is copied.
    struct Case {
        const char* kind;
        const char* member;
        const std::vector<Json::Value>& records;
    };
    const Case cases[] = {
        {"role_item_list_ids", "game_item", sample.items},
        {"role_card_list_ids", "game_card", sample.cards},
        {"query_item_chip_list_in_array", "game_item_chip", sample.chips},
        {"equip_list_in_array", "game_equip", sample.equipment},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.kind);
        // Asking for the last before the first shows an order only when the two are different
        // records.
        ASSERT_GE(c.records.size(), 2u);
        const Json::Value& first = c.records.front();
        const Json::Value& last = c.records.back();

        // Unknown ids and elements that are not integers are left out; an
        // id asked twice is answered once.
        Json::Value asked(Json::arrayValue);
        for (const Json::Value& element :
             {last["0"], Json::Value(999999), first["0"], Json::Value("x"), Json::Value(first["0"].asDouble() + 0.5),
              Json::Value(), last["0"], parsed("[1]")})
            asked.append(element);
        // With ids 1 to 4 the request reads 4, 999999, 1, "x", 1.5, null, 4, [1]. The answer is 4
        // then 1: the order asked for, not the stored one. The 1.5 must not be cut to 1, and the
        // second 4 adds nothing.
        EXPECT_EQ(data(kQuery, c.kind, withIdArray(asked))["list"], wrapped(c.member, {last, first}));
        EXPECT_EQ(data(kQuery, c.kind, withIdArray(ids(c.records)))["list"], wrapped(c.member, c.records));

        // Anything but an array names no records.
        for (const Json::Value& odd : {Json::Value(), Json::Value("[1]"), Json::Value(first["0"]), parsed(R"({"0":1})"),
                                       Json::Value(Json::arrayValue)}) {
            SCOPED_TRACE(JsonText::write(odd));
            // The whole payload is compared, so the empty list has to be there; leaving it out
            // would be a different answer.
            EXPECT_EQ(data(kQuery, c.kind, withIdArray(odd)), parsed(R"({"ret":0,"list":[]})"));
        }
        // The same answer when the params have no id_array member at all.
        EXPECT_EQ(data(kQuery, c.kind), parsed(R"({"ret":0,"list":[]})"));
    }
}

TEST_F(FixedAnswersTest, TheIdListsNameWhatTheByIdQueriesAnswer) {
    struct Case {
        const char* idList;
        const char* byIds;
        const char* member;
        const std::vector<Json::Value>& records;
    };
    const Case cases[] = {
        {"role_card_list", "role_card_list_ids", "game_card", sample.cards},
        {"equip_id_array", "equip_list_in_array", "game_equip", sample.equipment},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.idList);
        const Json::Value listed = data(kQuery, c.idList);
        // The return code and the list, with no second payload beside them.
        EXPECT_EQ(listed.size(), 2u);
        // Feeds the listed ids straight back as the client does at loading, so an id list and its
        // records cannot drift apart.
        EXPECT_EQ(data(kQuery, c.byIds, withIdArray(listed["list"]))["list"], wrapped(c.member, c.records));
    }
}

TEST_F(FixedAnswersTest, CardSkillsAreThoseOfTheAskedCard) {
    // Counts over all cards, for the check after the loop.
    size_t answered = 0;
    for (const Json::Value& card : sample.cards) {
        SCOPED_TRACE(card["0"].asInt());
        Json::Value params(Json::objectValue);
        params["id"] = card["0"];
        const Json::Value list = data(kQuery, "role_card_skill_list", params)["list"];
        EXPECT_GE(list.size(), 1u);
        for (const Json::Value& element : list) {
            EXPECT_EQ(Fields(element["game_card_skill"], kCardSkillKeys)["card_id"], card["0"].asInt());
            ++answered;
        }
    }
    // The loop proves that no card is given a skill of another. The total adds that none is left
    // out: a skill belonging to no sample card, or dropped from its list, would make the sum too
    // small.
    EXPECT_EQ(answered, sample.cardSkills.size());

    // An id that is unknown, text, null or absent gives an empty list and not an error; the text
    // "1" is not read as the number 1.
    for (const char* odd : {R"({"id":999999})", R"({"id":"1"})", R"({"id":null})", "{}"}) {
        SCOPED_TRACE(odd);
        EXPECT_EQ(data(kQuery, "role_card_skill_list", parsed(odd)), parsed(R"({"ret":0,"list":[]})"));
    }
}

TEST_F(FixedAnswersTest, BattleIdsAreTheHighestSortingPayload) {
    struct Case {
        uint32_t frame;
        const char* kind;
        bool launched;
    };
    // The same member answers both kinds: a launched battle has an id above 0, while the role that
    // is in no battle must not.
    for (const Case& c : {Case{kAction, "battle_launch_battle", true}, Case{kQuery, "role_in_battle", false}}) {
        SCOPED_TRACE(c.kind);
        const Json::Value answer = data(c.frame, c.kind);
        ASSERT_TRUE(isInteger(answer["battle_id"])) << JsonText::write(answer);
        EXPECT_EQ(answer["battle_id"].asInt() > 0, c.launched);
        // The client takes its payload from the member that sorts highest besides "ret". A member
        // named "list" would sort after "battle_id" and be read in its place, which this
        // comparison catches.
        for (const std::string& member : answer.getMemberNames()) {
            if (member == "ret") continue;
            EXPECT_LE(member, std::string("battle_id"));
        }
    }
}

// The client is expected to sort the team itself. Were the server's list already in order, the
// position check in TheRoleAndTheCardsLoad would pass without any sorting.
TEST_F(FixedAnswersTest, TheTeamComesOutOfPositionOrder) {
    const Json::Value team = data(kQuery, "card_team_list");
    std::vector<int> positions;
    for (const Json::Value& element : team["list"])
        positions.push_back(Fields(element["game_role_card_team"], kTeamSlotKeys)["team_position"]);
    EXPECT_EQ(positions.size(), 3u);
    EXPECT_FALSE(std::is_sorted(positions.begin(), positions.end()));
}

// ---- the sample player against the client's records and the tables ---------------------

TEST(SampleStateTest, RecordsHoldExactlyTheClientsKeys) {
    const SampleState& sample = SampleState::get();
    struct Case {
        const char* name;
        std::vector<Json::Value> records;
        const Keys& keys;
    };
    const Case cases[] = {
        {"role", {sample.role}, kRoleKeys},          {"role detail", {sample.roleDetail}, kRoleDetailKeys},
        {"cards", sample.cards, kCardKeys},          {"team slots", sample.teamSlots, kTeamSlotKeys},
        {"items", sample.items, kItemKeys},          {"chips", sample.chips, kChipKeys},
        {"equipment", sample.equipment, kEquipKeys}, {"card skills", sample.cardSkills, kCardSkillKeys},
        {"buffs", sample.buffs, kBuffKeys},
    };
    // The role's own account number, which each record with an account_id field has to repeat.
    const int account = sample.role["1"].asInt();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ASSERT_FALSE(c.records.empty());
        // Starts afresh for each kind of record, as ids have to be unique within a kind but may be
        // shared between an item and a card.
        std::set<int> ids;
        for (const Json::Value& record : c.records) {
            SCOPED_TRACE(JsonText::write(record));
            ASSERT_TRUE(record.isObject());
            // Equal sizes rule out extra members, and the loop rules out missing ones: an absent
            // key reads as null, which is neither text nor an integer. Neither check is enough
            // alone.
            EXPECT_EQ(record.size(), c.keys.size());
            for (const Key& key : c.keys) {
                SCOPED_TRACE(key.field);
                const Json::Value& value = record[key.key];
                EXPECT_TRUE(key.text ? value.isString() : isInteger(value));
                if (key.field == "account_id") {
                    EXPECT_EQ(value.asInt(), account);
                }
            }
            // `second` is false when the set already holds the id.
            EXPECT_TRUE(ids.insert(Fields(record, c.keys)["id"]).second) << "a second record with the id";
        }
    }
}

TEST(SampleStateTest, TheRoleAndItsCardsNameRowsOfTheTables) {
    const SampleState& sample = SampleState::get();
    const Fields role(sample.role, kRoleKeys);
    const Json::Value levels = table("role_exp"), titles = table("role_title"), roleSkills = table("role_skill");
    const Json::Value* level = rowWith(levels, {{"id", role["level"]}});
    ASSERT_NE(level, nullptr);
    // Experience stays below what the level needs to rise; at or above it the role would be due
    // for the next level.
    EXPECT_LT(role["exp"], (*level)["upgrade_exp"].asInt());
    EXPECT_LE(role["stamina"], role["max_stamina"]);
    EXPECT_LE(role["activity"], role["max_activity"]);
    EXPECT_NE(rowWith(titles, {{"id", role["title"]}}), nullptr);
    const Fields detail(sample.roleDetail, kRoleDetailKeys);
    EXPECT_NE(rowWith(roleSkills, {{"id", detail["current_role_skill_id"]}}), nullptr);

    const Json::Value cardTypes = table("card_type");
    const Json::Value natures = table("card_nature");
    const Json::Value skillTypes = table("card_skill_type");
    // Type row by card id, filled here and used again for the skills and the team. The pointers
    // lead into cardTypes, which therefore has to stay alive and unchanged to the end of the test.
    std::map<int, const Json::Value*> typeOfCard;
    int captains = 0;
    for (const Json::Value& record : sample.cards) {
        const Fields card(record, kCardKeys);
        SCOPED_TRACE(card["id"]);
        const Json::Value* type = rowWith(cardTypes, {{"id", card["card_type"]}});
        ASSERT_NE(type, nullptr);
        // Entered after the null check, so whatever is found in the map later can be dereferenced.
        typeOfCard[card["id"]] = type;
        EXPECT_GE(card["level"], 1);
        EXPECT_LE(card["level"], (*type)["max_level"].asInt());
        // The order is part of the check: nature_type counts from 1 and the array from 0, so
        // nature 1 reads "gen_level" and nature 6 "sprightly_level". Moving a name would look its
        // level up under another nature.
        const char* natureLevels[] = {"gen_level",     "unruly_level",   "firm_level",
                                      "prudent_level", "goodness_level", "sprightly_level"};
        for (int nature = 1; nature <= 6; ++nature)
            EXPECT_NE(rowWith(natures, {{"nature_type", nature}, {"level", card[natureLevels[nature - 1]]}}), nullptr)
                << natureLevels[nature - 1];
        // 0 is out of the team, 1 is a member and 2 the captain, as the counts here and the team
        // check below use them.
        EXPECT_GE(card["in_team"], 0);
        EXPECT_LE(card["in_team"], 2);
        if (card["in_team"] == 2) ++captains;
    }
    EXPECT_EQ(captains, 1);

    // A skill sits in a slot its card type has, at that slot's first level or above.
    std::set<int> cardsWithSkills;
    for (const Json::Value& record : sample.cardSkills) {
        const Fields skill(record, kCardSkillKeys);
        SCOPED_TRACE(skill["id"]);
        // Has to be fatal: operator[] on the map would insert a null pointer for an unknown card,
        // and the next line would follow it.
        ASSERT_EQ(typeOfCard.count(skill["card_id"]), 1u);
        const Json::Value& type = *typeOfCard[skill["card_id"]];
        // The slot's columns are named by its number: position 2 reads "skill_type2" for the skill
        // and "skill_type2_level" for its lowest level.
        const std::string slot = "skill_type" + std::to_string(skill["position"]);
        EXPECT_EQ(skill["skill_type"], type[slot].asInt());
        EXPECT_GE(skill["level"], type[slot + "_level"].asInt());
        // Skill rows are found by id and level together, since one skill has a row for each level.
        EXPECT_NE(rowWith(skillTypes, {{"id", skill["skill_type"]}, {"level", skill["level"]}}), nullptr);
        cardsWithSkills.insert(skill["card_id"]);
    }
    // A set counts each card once however many skills it has, so equal sizes mean that no card is
    // without one.
    EXPECT_EQ(cardsWithSkills.size(), sample.cards.size());

    // The team: the cards marked in the team, each once, the captain leading.
    std::set<int> positions, inTeam, slotted;
    for (const Json::Value& record : sample.cards)
        if (Fields(record, kCardKeys)["in_team"] != 0) inTeam.insert(Fields(record, kCardKeys)["id"]);
    for (const Json::Value& record : sample.teamSlots) {
        const Fields slot(record, kTeamSlotKeys);
        SCOPED_TRACE(slot["id"]);
        ASSERT_EQ(typeOfCard.count(slot["card_id"]), 1u);
        // A slot repeats its card's type, and the two copies have to agree.
        EXPECT_EQ(slot["card_type"], (*typeOfCard[slot["card_id"]])["id"].asInt());
        // The search cannot come back empty: the check above found the card id in the map, which
        // was filled from these same cards. That is why the result is dereferenced without a test.
        const auto card = std::find_if(sample.cards.begin(), sample.cards.end(), [&](const Json::Value& c) {
            return Fields(c, kCardKeys)["id"] == slot["card_id"];
        });
        // Compares two truths, so it fails both for a leader who is not marked as captain and for
        // a captain who is not leading.
        EXPECT_EQ(slot["is_leader"] == 1, Fields(*card, kCardKeys)["in_team"] == 2);
        EXPECT_TRUE(positions.insert(slot["team_position"]).second);
        slotted.insert(slot["card_id"]);
    }
    // Equal sets work in both directions: no slot holds a card that is not marked, and no marked
    // card lacks a slot.
    EXPECT_EQ(slotted, inTeam);
    EXPECT_EQ(sample.teamSlots.size(), 3u);
}

TEST(SampleStateTest, TheInventoryNamesRowsOfTheTables) {
    const SampleState& sample = SampleState::get();
    struct Case {
        const char* table;
        const std::vector<Json::Value>& records;
        const Keys& keys;
    };
    // Chips keep their row id in a field called item_type too, so one loop serves both; just the
    // table and the key list change.
    for (const Case& c : {Case{"item_type", sample.items, kItemKeys}, Case{"item_chip", sample.chips, kChipKeys}}) {
        const Json::Value rows = table(c.table);
        for (const Json::Value& record : c.records) {
            const Fields stack(record, c.keys);
            SCOPED_TRACE(stack["id"]);
            EXPECT_NE(rowWith(rows, {{"id", stack["item_type"]}}), nullptr);
            // A used-up stack is not kept with a count of 0.
            EXPECT_GT(stack["item_count"], 0);
        }
    }

    // Worn pieces sit at their type's position on a sample card, one per
    // position; the others are in the bag.
    std::set<int> cards;
    for (const Json::Value& record : sample.cards) cards.insert(Fields(record, kCardKeys)["id"]);
    const Json::Value equipTypes = table("equip");
    // Pairs of card and position. Two cards may each wear a piece at position 1, but one card may
    // not wear two there.
    std::set<std::pair<int, int>> taken;
    int inBag = 0;
    for (const Json::Value& record : sample.equipment) {
        const Fields piece(record, kEquipKeys);
        SCOPED_TRACE(piece["id"]);
        const Json::Value* type = rowWith(equipTypes, {{"id", piece["equip_type"]}});
        ASSERT_NE(type, nullptr);
        // A card id of 0 means the bag. Such a piece has no position, and it skips the checks
        // below because card 0 is not in the sample.
        if (piece["card_id"] == 0) {
            EXPECT_EQ(piece["position"], 0);
            ++inBag;
            continue;
        }
        EXPECT_EQ(cards.count(piece["card_id"]), 1u);
        EXPECT_EQ(piece["position"], (*type)["position"].asInt());
        EXPECT_TRUE(taken.insert({piece["card_id"], piece["position"]}).second);
    }
    // Makes sure that both branches above were taken, so the sample shows the client worn pieces
    // as well as spare ones.
    EXPECT_GE(taken.size(), 2u);
    EXPECT_GE(inBag, 1);
}

// ---- the answers as the client reads them ---------------------------------------------------

namespace {

// Keeps the result of every reply heard under the keys it listens to.
class Listener : public lumen::Ref {
public:
    // Has the signature the manager's selector calls. The RefPtr keeps each result alive after the
    // reply has been handled, so the test can look at it later.
    void heard(lumen::Ref*, lumen::Ref* result) { results.emplace_back(lumen::as<BaseReusltData>(result)); }
    std::vector<lumen::RefPtr<BaseReusltData>> results;
};

}  // namespace

// The replies go to the client's endpoints as the socket manager hands them
// over, so the client's result steps fill its player state.
class FixedAnswersClientTest : public GameTest {
protected:
    void SetUp() override {
        GameTest::SetUp();
        // Comes before the core data is used, so the game is up by the time replies start to fill
        // it.
        launch();
        installFixedAnswers(handlers_);
        core_ = CoreData::shareCoreData();
        // Nothing loaded yet, whatever ran before in this process.
        core_->set_my_card_list(nullptr);
        core_->set_my_card_team_list(nullptr);
        core_->set_my_item_list(nullptr);
        core_->set_my_item_chip_list(nullptr);
        core_->set_my_equip_list(nullptr);
        listener_ = lumen::make<Listener>();
    }
    void TearDown() override {
        // The managers are shared and outlive the test, while the listener goes with it. A
        // registration left behind would send a later reply to a destroyed object, so all are
        // removed before the fixture is torn down.
        for (const auto& [manager, key] : listening_) manager->removeTargetActionWithForKeyName(key, listener_.get());
        GameTest::TearDown();
    }

    // Actions and queries have separate managers with separate listeners; the casts give both
    // branches one common type.
    RequestManager* managerOf(uint32_t frame) {
        return frame == kAction ? static_cast<RequestManager*>(ActionManage::shareManager())
                                : static_cast<RequestManager*>(QueryActionManage::shareManager());
    }
    // Asks the server and hands its reply to the client.
    void roundTrip(uint32_t frame, const std::string& kind,
                   const Json::Value& params = Json::Value(Json::objectValue)) {
        // The reply is passed on as text, so the client's own parser reads what the server's
        // writer wrote. Nothing is pumped or awaited: the client's result steps have to be done
        // when Process returns.
        const std::string text =
            dispatcher_.answerText(Request::decode(frame, 1, requestText(sentNumber(frame, kind), params)), state_);
        managerOf(frame)->get_logic()->Process(text.c_str());
    }
    // The object the client's result step made of the reply (null: none).
    lumen::Ref* resultObject(uint32_t frame, const std::string& kind, const std::string& key,
                             const Json::Value& params = Json::Value(Json::objectValue)) {
        RequestManager* manager = managerOf(frame);
        // Has to be registered before the request is made, because the reply is heard during
        // roundTrip itself.
        manager->addTargetActionWithForKeyName(key, listener_.get(), sinvocation_selector(Listener::heard));
        listening_.emplace_back(manager, key);
        // Results pile up over the calls of a test, so the new one is told by the count. Exactly
        // one more is wanted: none means that the key is wrong, and two would mean that adding the
        // same listener again, as the card skill queries do for each card, delivers a reply twice.
        const size_t before = listener_->results.size();
        roundTrip(frame, kind, params);
        if (listener_->results.size() != before + 1) {
            ADD_FAILURE() << kind << " reached no handler under " << key;
            return nullptr;
        }
        return listener_->results.back()->get_reuslt_data_object();
    }
    // The ids of a boxed id list, as a JSON array.
    static Json::Value idArray(lumen::Ref* object) {
        Json::Value list(Json::arrayValue);
        // A null object, or one that is not an array, gives an empty list, and elements of another
        // type are left out. Either way the comparison with the sample's ids fails instead of the
        // test crashing.
        if (auto* array = lumen::as<lumen::Array>(object))
            for (lumen::Ref* id : *array)
                if (auto* boxed = lumen::as<lumen::Integer>(id)) list.append(boxed->value());
        return list;
    }

    HandlerRegistry handlers_;
    RequestDispatcher dispatcher_{handlers_};
    ConnectionState state_{1};
    const SampleState& sample_ = SampleState::get();
    CoreData* core_ = nullptr;
    lumen::RefPtr<Listener> listener_;
    std::vector<std::pair<RequestManager*, std::string>> listening_;
};

TEST_F(FixedAnswersClientTest, TheRoleAndTheCardsLoad) {
    roundTrip(kQuery, "role_info");
    role_pObject* role = core_->get_my_role_info();
    ASSERT_NE(role, nullptr);
    EXPECT_EQ(role->get_id(), sample_.role["0"].asInt());
    EXPECT_EQ(role->get_name(), sample_.role["2"].asString());
    EXPECT_EQ(role->get_gold(), sample_.role["9"].asInt());
    // The client looks these rows up in its own tables from the record's numbers, so null means
    // that a number names no row there.
    EXPECT_NE(role->get_exp_config(), nullptr);
    EXPECT_NE(role->get_role_title_config(), nullptr);

    roundTrip(kQuery, "role_detail");
    ASSERT_NE(core_->get_my_role_detail(), nullptr);
    EXPECT_NE(core_->get_my_role_detail()->get_role_skill_config(), nullptr);

    // The same two steps as in the game: first the ids, then the records for those ids. The
    // records go to the core data, so the second reply needs no listener.
    const Json::Value cardIds =
        idArray(resultObject(kQuery, "role_card_list", "NOTIFICATION_NET_FOR_QUERY_ROLE_CARD_LIST"));
    EXPECT_EQ(cardIds, ids(sample_.cards));
    roundTrip(kQuery, "role_card_list_ids", withIdArray(cardIds));
    lumen::Array* cards = core_->get_my_card_list();
    ASSERT_NE(cards, nullptr);
    ASSERT_EQ(cards->count(), sample_.cards.size());
    for (size_t i = 0; i < cards->count(); ++i) {
        auto* card = cards->at<card_pObject>(i);
        ASSERT_NE(card, nullptr);
        SCOPED_TRACE(card->get_id());
        // The client keeps the cards in the order of the reply, which is the order of the ids
        // asked for.
        EXPECT_EQ(card->get_id(), sample_.cards[i]["0"].asInt());
        EXPECT_NE(card->get_config(), nullptr);
        EXPECT_NE(card->get_union_config(), nullptr);
        // One config for each of the six nature levels of the card.
        for (card_natureObject* nature :
             {card->get_nature_hp_config(), card->get_nature_att_config(), card->get_nature_def_config(),
              card->get_nature_crit_config(), card->get_nature_ni_config(), card->get_nature_sp_config()})
            EXPECT_NE(nature, nullptr);

        Json::Value params(Json::objectValue);
        params["id"] = card->get_id();
        auto* skills = lumen::as<lumen::Array>(
            resultObject(kQuery, "role_card_skill_list", "NOTIFICATION_NET_FOR_QUERY_ROLE_CARD_SKILL_LIST", params));
        ASSERT_NE(skills, nullptr);
        for (size_t s = 0; s < skills->count(); ++s) {
            auto* skill = skills->at<card_skill_pObject>(s);
            ASSERT_NE(skill, nullptr);
            EXPECT_EQ(skill->get_card_id(), card->get_id());
            EXPECT_NE(skill->get_curr_skill_config(), nullptr);
        }
    }

    // Follows the card list on purpose: each slot below is checked against a card found through
    // get_card_by_id, which needs the cards to be loaded.
    roundTrip(kQuery, "card_team_list");
    lumen::Array* team = core_->get_my_card_team_list();
    ASSERT_NE(team, nullptr);
    ASSERT_EQ(team->count(), sample_.teamSlots.size());
    for (size_t i = 0; i < team->count(); ++i) {
        auto* slot = team->at<role_card_team_pObject>(i);
        ASSERT_NE(slot, nullptr);
        EXPECT_EQ(slot->get_team_position(), static_cast<int>(i) + 1);  // sorted by the client
        ASSERT_NE(core_->get_card_by_id(slot->get_card_id()), nullptr);
        // The slot's leader flag and the card's own mark arrive in different replies and have to
        // agree once both are loaded.
        EXPECT_EQ(slot->get_is_leader() != 0, core_->get_card_by_id(slot->get_card_id())->get_in_team() == 2);
    }
}

TEST_F(FixedAnswersClientTest, TheInventoryLoads) {
    roundTrip(kQuery, "role_item_list");
    lumen::Array* items = core_->get_my_item_list();
    ASSERT_NE(items, nullptr);
    ASSERT_EQ(items->count(), sample_.items.size());
    for (size_t i = 0; i < items->count(); ++i) {
        ASSERT_NE(items->at<item_pObject>(i), nullptr);
        EXPECT_NE(items->at<item_pObject>(i)->get_item_config(), nullptr);
    }

    // Chips have no id list query in this test, so the ids come from the sample.
    roundTrip(kQuery, "query_item_chip_list_in_array", withIdArray(ids(sample_.chips)));
    ASSERT_NE(core_->get_my_item_chip_list(), nullptr);
    EXPECT_EQ(core_->get_my_item_chip_list()->count(), sample_.chips.size());

    const Json::Value equipIds =
        idArray(resultObject(kQuery, "equip_id_array", "NOTIFICATION_NET_FOR_QUERY_EQUIP_ID_ARRAY"));
    EXPECT_EQ(equipIds, ids(sample_.equipment));
    roundTrip(kQuery, "equip_list_in_array", withIdArray(equipIds));
    ASSERT_NE(core_->get_my_equip_list(), nullptr);
    EXPECT_EQ(core_->get_my_equip_list()->count(), sample_.equipment.size());
    std::vector<equip_pObject*> worn;
    // Expects six entries, including those for places where nothing is worn. The size check is
    // fatal because the entries are then read by index.
    core_->get_equip_array_by_card_id(sample_.cards.front()["0"].asInt(), worn);
    ASSERT_EQ(worn.size(), 6u);
    EXPECT_NE(worn[0], nullptr);
    EXPECT_NE(worn[1], nullptr);

    auto* buffs =
        lumen::as<lumen::Array>(resultObject(kQuery, "role_buff_list", "NOTIFICATION_NET_FOR_QUERY_ROLE_BUFF_LIST"));
    ASSERT_NE(buffs, nullptr);
    EXPECT_EQ(buffs->count(), sample_.buffs.size());
    // Reading the first entry relies on the sample having a buff, which
    // RecordsHoldExactlyTheClientsKeys makes sure of.
    EXPECT_NE(buffs->at<role_buff_pObject>(0), nullptr);
}

TEST_F(FixedAnswersClientTest, BattleIdsArrive) {
    auto* inBattle =
        lumen::as<lumen::Integer>(resultObject(kQuery, "role_in_battle", "NOTIFICATION_NET_FOR_QUERY_ROLE_IN_BATTLE"));
    // No battle still arrives as a boxed 0. A null object would mean that the client found no
    // battle id in the reply.
    ASSERT_NE(inBattle, nullptr);
    EXPECT_EQ(inBattle->value(), 0);

    Json::Value params(Json::objectValue);
    params["battle_type"] = 3;
    auto* launched = lumen::as<lumen::Integer>(
        resultObject(kAction, "battle_launch_battle", "NOTIFICATION_NET_FOR_ACTION_BATTLE_LAUNCH_BATTLE", params));
    ASSERT_NE(launched, nullptr);
    // Matches BattleIdsAreTheHighestSortingPayload from the client's side: the id it picked out is
    // the launched battle's.
    EXPECT_GT(launched->value(), 0);
}
