/*
 * Exercises NodexJson, which turns JSON text into engine containers and back. The tests cover
 * reading whole texts, writing containers, picking out records, members or keys, and input meant
 * to break the readers. Converted trees are compared through describe(), which gives one text per
 * tree, while written JSON whose layout may vary is parsed again and compared as a value. Reading
 * keeps only signed 32-bit integers, strings, arrays and objects, whereas writing also takes reals
 * in dictionaries, so not everything written comes back.
 */
#include <algorithm>
#include <climits>
#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "Util/NodexJson.h"
#include "engine/platform/ParseJson.h"
#include "support/EngineTest.h"

using lumen::Array;
using lumen::as;
using lumen::Dictionary;
using lumen::LogLevel;
using lumen::Ref;

namespace {

// An object of a class the bridge knows nothing about.
class Stranger : public Ref {};

// One line per container, so a whole converted tree compares as text:
// 5 is a boxed integer, "5" a boxed string, 2.5f / 2.5d boxed reals,
// dictionaries list their keys sorted.
std::string describe(const Ref* value) {
    // Without quotes, so a null element cannot be mistaken for a string holding the same letters.
    if (value == nullptr) return "NULL";
    if (auto* i = as<lumen::Integer>(value)) return std::to_string(i->value());
    // The text is put in unescaped, so the string a"b\c shows as "a"b\c" in the expected values.
    if (auto* s = as<lumen::String>(value)) return "\"" + s->text() + "\"";
    if (auto* f = as<lumen::Float>(value)) return std::to_string(f->value()) + "f";
    if (auto* d = as<lumen::Double>(value)) return std::to_string(d->value()) + "d";
    if (auto* a = as<Array>(value)) {
        std::string out = "[";
        // A length above 1 means something already follows the opening bracket, so a comma is due.
        for (Ref* item : *a) out += (out.size() > 1 ? "," : "") + describe(item);
        return out + "]";
    }
    if (auto* d = as<Dictionary>(value)) {
        std::vector<std::string> keys = d->keys();
        std::sort(keys.begin(), keys.end());
        std::string out = "{";
        for (const auto& k : keys) out += (out.size() > 1 ? "," : "") + k + ":" + describe(d->get(k));
        return out + "}";
    }
    return "?";
}

// Parses with the engine's reader, independently of the bridge.
Json::Value parsed(const std::string& text) {
    Json::Value root;
    // EXPECT and not ASSERT, because ASSERT returns without a value and cannot be used in a
    // function that returns one. On failure the caller goes on with whatever root holds.
    EXPECT_TRUE(lumen::parseJson(text, root)) << text;
    return root;
}

Array* ints(const std::vector<int>& values) {
    Array* array = Array::create();
    for (int v : values) array->append(lumen::Integer::create(v));
    return array;
}

}  // namespace

using NodexJsonTest = EngineTest;

// ---------------------------------------------------------------- reading

TEST_F(NodexJsonTest, ObjectTextKeepsIntegersStringsArraysAndObjectsOnly) {
    struct Case {
        const char* json;
        // Written in the notation of describe(), not in JSON.
        const char* expected;
    };
    const Case cases[] = {
        {R"({"a": 1, "b": "x", "c": 2.5, "d": true, "e": null, "f": [1, "y", 3.0], "g": {}})",
         R"({a:1,b:"x",f:[1,"y"],g:{}})"},
        // The 32-bit edges survive, anything past them is dropped.
        {R"({"max": 2147483647, "min": -2147483648})", R"({max:2147483647,min:-2147483648})"},
        {R"({"n": 3000000000})", "{}"},
        {R"({"n": 2147483648, "m": -2147483649})", "{}"},
        {R"({"n": 123456789012345678901234567890})", "{}"},
        // Every real is dropped, integral or not, with a fraction or an exponent.
        {R"({"r": 3.0, "e": 1e2, "E": 5E0, "z": -0.0, "f": 0.5})", "{}"},
        {R"({"t": true, "f": false, "n": null})", "{}"},
        // Strings stay strings, even when they look like numbers.
        {R"({"s": "12", "e": "", "u": "\u4e2d\u6587", "raw": "中文", "q": "a\"b\\c"})",
         R"({e:"",q:"a"b\c",raw:"中文",s:"12",u:"中文"})"},
        // Keys are the member names as they are.
        {R"({"1": 1, "": 2, "键": 3, "A": 4})", R"({:2,1:1,A:4,键:3})"},
        // Empty and nested containers, with dropped elements shortening arrays.
        {R"({"a": [], "o": {}, "n": [[], {}, [null, true, 2.5]]})", "{a:[],n:[[],{},[]],o:{}}"},
        {R"({"o": {"p": {"q": [1, {"r": "s", "x": 0.1}, [-7]]}}})", R"({o:{p:{q:[1,{r:"s"},[-7]]}}})"},
        // Comments are allowed.
        {"// header\n{ /* one */ \"a\": 1, \"b\": 2 // two\n}", "{a:1,b:2}"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.json);
        // A new dictionary for each case, since reading adds to what is there.
        Dictionary* dictionary = Dictionary::create();
        NodexJson::jsonToDictionary(c.json, dictionary);
        EXPECT_EQ(describe(dictionary), c.expected);
        // A dropped value never becomes a null element (the containers would log it).
        EXPECT_EQ(log_.checks(), 0u);
    }
}

TEST_F(NodexJsonTest, ObjectTextThatDoesNotParseOrIsNoObjectAddsNothing) {
    const char* texts[] = {"", "not json", R"({"a": )", R"({"a" 1})", "[1, 2]", "5", R"("text")", "null", "true"};
    for (const char* text : texts) {
        SCOPED_TRACE(text);
        Dictionary* dictionary = Dictionary::create();
        // An entry from before the call shows that a failed read does not empty the dictionary
        // either.
        dictionary->set("kept", lumen::Integer::create(9));
        NodexJson::jsonToDictionary(text, dictionary);
        EXPECT_EQ(describe(dictionary), "{kept:9}");
    }
    NodexJson::jsonToDictionary(R"({"a": 1})", nullptr);  // no container: no crash
}

// Members are merged in: one with the same name replaces the old value, even of another type, and
// the others stay.
TEST_F(NodexJsonTest, ObjectTextAddsToWhatTheDictionaryAlreadyHolds) {
    Dictionary* dictionary = Dictionary::create();
    dictionary->set("kept", lumen::String::create("old"));
    dictionary->set("a", lumen::String::create("old"));
    NodexJson::jsonToDictionary(R"({"a": 1, "b": 2})", dictionary);
    EXPECT_EQ(describe(dictionary), R"({a:1,b:2,kept:"old"})");
}

TEST_F(NodexJsonTest, JsonToObjectFillsAnArrayFromAnArrayRoot) {
    // The leading 0 shows that elements are appended after the existing ones. Of the nine in the
    // text, the real, the bool, the null and the number past 32 bits fall away, which leaves five.
    Array* array = ints({0});
    NodexJson::jsonToObject(R"([1, "a", 2.5, true, null, 3000000000, [], {}, {"k": [2]}])", array);
    EXPECT_EQ(describe(array), R"([0,1,"a",[],{},{k:[2]}])");
    // Only the object branch logs its text, as the next test shows.
    EXPECT_FALSE(log_.contains("www = "));
    EXPECT_EQ(log_.count(LogLevel::Error), 0u);
}

TEST_F(NodexJsonTest, JsonToObjectFillsADictionaryFromAnObjectRootAndLogsTheText) {
    // The %s inside the name would be altered if the text were used as a format for the log line.
    const std::string text = R"({"id": 7, "name": "100%s", "list": [1, 2]})";
    Dictionary* dictionary = Dictionary::create();
    NodexJson::jsonToObject(text, dictionary);
    EXPECT_EQ(describe(dictionary), R"({id:7,list:[1,2],name:"100%s"})");
    EXPECT_TRUE(log_.contains("www = " + text));
    EXPECT_EQ(log_.count(LogLevel::Error), 0u);
}

TEST_F(NodexJsonTest, JsonToObjectWithTheWrongContainerFillsNothing) {
    // An object text given an array: one error line, the array is untouched.
    Array* array = ints({0});
    NodexJson::jsonToObject(R"({"a": 1})", array);
    EXPECT_EQ(describe(array), "[0]");
    EXPECT_EQ(log_.count(LogLevel::Error), 1u);

    // An array text given a dictionary, or a boxed value, or nothing.
    Dictionary* dictionary = Dictionary::create();
    NodexJson::jsonToObject("[1, 2]", dictionary);
    EXPECT_EQ(describe(dictionary), "{}");
    // A boxed integer is a Ref like the containers and is accepted as an argument, but it can hold
    // no members and keeps its 3.
    lumen::Integer* boxed = lumen::Integer::create(3);
    NodexJson::jsonToObject("[1, 2]", boxed);
    NodexJson::jsonToObject(R"({"a": 1})", boxed);
    NodexJson::jsonToObject("[1, 2]", nullptr);
    NodexJson::jsonToObject(R"({"a": 1})", nullptr);
    EXPECT_EQ(boxed->value(), 3);
}

TEST_F(NodexJsonTest, JsonToObjectWithTextThatDoesNotParseAddsNothing) {
    Array* array = ints({0});
    Dictionary* dictionary = Dictionary::create();
    for (const char* text : {"", "[1, 2", "{\"a\": 1", "5", "\"s\""}) {
        SCOPED_TRACE(text);
        NodexJson::jsonToObject(text, array);
        NodexJson::jsonToObject(text, dictionary);
    }
    EXPECT_EQ(describe(array), "[0]");
    EXPECT_EQ(describe(dictionary), "{}");
    // The text is logged only once it has been read as an object, so a broken text leaves no such
    // line.
    EXPECT_FALSE(log_.contains("www = "));
}

// ---------------------------------------------------------------- writing

TEST_F(NodexJsonTest, SerializeObjectWritesCompactTextSortedByKeyWithALineFeed) {
    Dictionary* dictionary = Dictionary::create();
    // Set out of order on purpose. The keys are written in byte order, which puts "B" before "a".
    dictionary->set("b", lumen::Integer::create(2));
    dictionary->set("a", lumen::String::create("x"));
    dictionary->set("B", lumen::Float::create(2.5f));
    dictionary->set("d", lumen::Double::create(0.25));
    dictionary->set("min", lumen::Integer::create(INT_MIN));
    Array* list = ints({1});
    list->append(lumen::String::create("s"));
    dictionary->set("z", list);
    Dictionary* nested = Dictionary::create();
    nested->set("k", lumen::String::create("v"));
    dictionary->set("n", nested);
    EXPECT_EQ(NodexJson::serializeObject(dictionary),
              "{\"B\":2.5,\"a\":\"x\",\"b\":2,\"d\":0.25,\"min\":-2147483648,\"n\":{\"k\":\"v\"},\"z\":[1,\"s\"]}\n");

    // Strings keep their UTF-8 bytes; only quotes, backslashes and control
    // characters are escaped.
    Dictionary* text = Dictionary::create();
    // The slash and the Chinese characters go through unescaped, while the line feed and the tab
    // become \n and \t.
    text->set("s", lumen::String::create("a\"b\\c\n\t中文/"));
    EXPECT_EQ(NodexJson::serializeObject(text), "{\"s\":\"a\\\"b\\\\c\\n\\t中文/\"}\n");

    Array* array = ints({3, 1});
    array->append(lumen::String::create("t"));
    // The same dictionary object already sits inside the first one. Writing it there has not
    // changed it.
    array->append(nested);
    EXPECT_EQ(NodexJson::serializeObject(array), "[3,1,\"t\",{\"k\":\"v\"}]\n");
}

TEST_F(NodexJsonTest, SerializeObjectWritesABoxedFloatAsTheDoubleItHolds) {
    // 0.1f is 0.100000001490116119...; it is written as that double with 16
    // significant digits, not as the float's own shortest text "0.1".
    Dictionary* dictionary = Dictionary::create();
    dictionary->set("f", lumen::Float::create(0.1f));
    // A whole number held as a real keeps its ".0". Read back it is still a real, and the readers
    // drop reals, so a boxed float does not survive a round trip.
    dictionary->set("g", lumen::Float::create(3.0f));
    EXPECT_EQ(NodexJson::serializeObject(dictionary), "{\"f\":0.1000000014901161,\"g\":3.0}\n");
}

// Since the readers drop null, an empty container that is written and read again is gone:
// {"k":null} reads back as an empty dictionary.
TEST_F(NodexJsonTest, SerializeObjectWritesEmptyContainersAsNull) {
    EXPECT_EQ(NodexJson::serializeObject(Dictionary::create()), "null\n");
    EXPECT_EQ(NodexJson::serializeObject(Array::create()), "null\n");

    Dictionary* withEmptyArray = Dictionary::create();
    withEmptyArray->set("k", Array::create());
    EXPECT_EQ(NodexJson::serializeObject(withEmptyArray), "{\"k\":null}\n");

    Dictionary* deep = Dictionary::create();
    Dictionary* inner = Dictionary::create();
    inner->set("e", Dictionary::create());
    deep->set("o", inner);
    EXPECT_EQ(NodexJson::serializeObject(deep), "{\"o\":{\"e\":null}}\n");

    Array* array = Array::create();
    array->append(Array::create());
    array->append(Dictionary::create());
    EXPECT_EQ(NodexJson::serializeObject(array), "[null,null]\n");
}

TEST_F(NodexJsonTest, SerializeObjectLeavesOutValuesOfOtherKinds) {
    // In an array only containers, strings and integers are written.
    Array* array = Array::create();
    // The first writing test puts the same 2.5f in a dictionary, where it is written. In an array
    // it is left out and the elements after it move up.
    array->append(lumen::Float::create(2.5f));
    array->append(lumen::Integer::create(1));
    array->append(lumen::Double::create(0.5));
    array->append(lumen::make<Stranger>());
    array->append(lumen::String::create("s"));
    EXPECT_EQ(NodexJson::serializeObject(array), "[1,\"s\"]\n");

    Dictionary* dictionary = Dictionary::create();
    dictionary->set("x", lumen::make<Stranger>());
    dictionary->set("y", lumen::Integer::create(1));
    EXPECT_EQ(NodexJson::serializeObject(dictionary), "{\"y\":1}\n");

    // Nothing writable at all is the same as empty.
    Dictionary* onlyStrangers = Dictionary::create();
    // The dictionary has one entry, yet the result is null: what counts is whether anything was
    // written, not whether the container was empty.
    onlyStrangers->set("x", lumen::make<Stranger>());
    EXPECT_EQ(NodexJson::serializeObject(onlyStrangers), "null\n");
}

TEST_F(NodexJsonTest, SerializeObjectOfANonContainerIsNull) {
    EXPECT_EQ(NodexJson::serializeObject(nullptr), "null\n");
    // The same integer would be written inside a container. Only as the root is it refused.
    EXPECT_EQ(NodexJson::serializeObject(lumen::Integer::create(5)), "null\n");
    EXPECT_EQ(NodexJson::serializeObject(lumen::String::create("x")), "null\n");
    EXPECT_EQ(NodexJson::serializeObject(lumen::Float::create(1.5f)), "null\n");
    EXPECT_EQ(NodexJson::serializeObject(lumen::make<Stranger>()), "null\n");
}

TEST_F(NodexJsonTest, SerializedTextReadsBackToTheSameContainers) {
    // Holds only what survives both ways: no reals, which reading drops, and no empty containers,
    // which writing turns into null.
    const std::string text = R"({"id": -12, "name": "q\"\\\n中文", "list": [1, "two", [3], {"four": 4}],)"
                             R"( "o": {"e": "", "p": {"q": "r"}}})";
    Dictionary* original = Dictionary::create();
    NodexJson::jsonToDictionary(text, original);

    Dictionary* again = Dictionary::create();
    // The text ends in a line feed, which the reader has to accept for this to work.
    NodexJson::jsonToDictionary(NodexJson::serializeObject(original), again);
    EXPECT_EQ(describe(again), describe(original));
    // Checks against a fixed text as well. Two trees that had lost the same member would still
    // equal each other.
    EXPECT_EQ(describe(again), "{id:-12,list:[1,\"two\",[3],{four:4}],name:\"q\"\\\n中文\",o:{e:\"\",p:{q:\"r\"}}}");

    // The indented form carries the same value.
    std::string styled;
    NodexJson::serializeObject(styled, original);
    // The two forms differ in white space, so they are compared as parsed values.
    EXPECT_EQ(parsed(styled), parsed(NodexJson::serializeObject(original)));
    // Reuses the string from the previous call: the output replaces its content, and only the null
    // remains.
    NodexJson::serializeObject(styled, Array::create());
    EXPECT_TRUE(parsed(styled).isNull());
}

// ---------------------------------------------------------------- records and members

TEST_F(NodexJsonTest, ParserToListSplitsAnArrayIntoRecordTextsAndIntegers) {
    Array* array = ints({0});
    // Objects and arrays become strings holding their JSON, and 32-bit integers become boxed
    // integers. The plain string, the real, the bool, the null and the number past 32 bits are
    // left out, so four of the nine are added to the 0 already there.
    NodexJson::parserToList(R"([{"id": 1, "name": "a"}, 7, "skipped", [1, [2]], 2.5, true, null, 3000000000, -3])",
                            array);
    // Stops the test here on a wrong count, because the lines below read positions up to 4.
    ASSERT_EQ(array->count(), 5u);
    EXPECT_EQ(describe(array->at(0)), "0");

    // Asks for the element as a string and gets null if it is of another type, hence the check
    // before its text is read.
    auto* record = array->at<lumen::String>(1);
    ASSERT_NE(record, nullptr);
    // The record is compared as a value, because its text has been laid out anew and differs from
    // the input.
    EXPECT_EQ(parsed(record->text()), parsed(R"({"id": 1, "name": "a"})"));
    EXPECT_NE(record->text().find('\n'), std::string::npos) << "records are written indented";

    EXPECT_EQ(describe(array->at(2)), "7");
    auto* nested = array->at<lumen::String>(3);
    ASSERT_NE(nested, nullptr);
    EXPECT_EQ(parsed(nested->text()), parsed("[1, [2]]"));
    EXPECT_EQ(describe(array->at(4)), "-3");
    EXPECT_EQ(log_.checks(), 0u);
}

// The root has to be an array. An object that holds one is not searched, and a string that
// contains "[1]" is not parsed a second time.
TEST_F(NodexJsonTest, ParserToListOfANonArrayOrBadTextAddsNothing) {
    Array* array = ints({0});
    for (const char* text : {R"({"a": [1]})", "", "[1, 2", "7", R"("[1]")"}) {
        SCOPED_TRACE(text);
        NodexJson::parserToList(text, array);
    }
    EXPECT_EQ(describe(array), "[0]");
    NodexJson::parserToList("[1]", nullptr);
}

// The answer depends on the member: a string gives its own text, while a number or a bool gives
// the whole input back and logs it. An absent member, a null, a root that is no object and a text
// that does not parse all give empty text, so the caller cannot tell these apart from an empty
// string.
TEST_F(NodexJsonTest, ParserToKeyAnswersByTheKindOfTheMember) {
    struct Case {
        const char* json;
        const char* key;
        const char* expected;  // null: the whole input text
    };
    const Case cases[] = {
        {R"({"a": "x", "b": 1})", "a", "x"},
        {R"({"a": "line\n\"q\" 中"})", "a", "line\n\"q\" 中"},
        {R"({"a": ""})", "a", ""},
        {R"({"a": null})", "a", ""},
        {R"({"b": "x"})", "a", ""},
        {R"({"A": "x"})", "a", ""},
        {R"({"o": {"a": "x"}})", "a", ""},  // only top-level members
        {R"({"a": 5})", "a", nullptr},
        {R"( { "a" : 5 , "b" : "x" } )", "a", nullptr},
        {R"({"a": -1})", "a", nullptr},
        {R"({"a": 2.5})", "a", nullptr},
        {R"({"a": 3000000000})", "a", nullptr},
        {R"({"a": true})", "a", nullptr},
        {R"({"a": false})", "a", nullptr},
        {"", "a", ""},
        {"not json", "a", ""},
        {R"({"a": "x")", "a", ""},
        {R"(["a", "x"])", "a", ""},
        {R"("a")", "a", ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.json) + " / " + c.key);
        // Cleared for each case, so a line logged for an earlier text cannot satisfy the check
        // below.
        log_.clear();
        const std::string text = c.json;
        // One flag settles both expectations: the input comes back whole exactly when the error
        // line is logged.
        const bool whole = c.expected == nullptr;
        // The expected text is converted only if it is not null. Building a std::string from a
        // null pointer would be undefined.
        EXPECT_EQ(NodexJson::parserToKey(text, c.key), whole ? text : std::string(c.expected));
        EXPECT_EQ(log_.contains("错误的json \n" + text), whole);
    }
}

TEST_F(NodexJsonTest, ParserToKeyGivesContainerMembersAsTheirText) {
    const std::string text = R"({"o": {"k": [1, "v"], "n": null}, "l": [{"id": 2}, 3], "e": [], "f": {}})";
    EXPECT_EQ(parsed(NodexJson::parserToKey(text, "o")), parsed(R"({"k": [1, "v"], "n": null})"));
    EXPECT_EQ(parsed(NodexJson::parserToKey(text, "l")), parsed(R"([{"id": 2}, 3])"));
    // An empty member keeps its kind and comes back as an empty array, unlike in serializeObject,
    // which writes empty containers as null.
    EXPECT_EQ(parsed(NodexJson::parserToKey(text, "e")), Json::Value(Json::arrayValue));
    EXPECT_EQ(parsed(NodexJson::parserToKey(text, "f")), Json::Value(Json::objectValue));
    EXPECT_FALSE(log_.contains("错误的json"));
}

// No conversion is made: "12", true, 3.0 and 1e1 all give 0, although each could be read as a
// number. A stored 0 gives the same answer as a missing key or a broken text.
TEST_F(NodexJsonTest, ParsetToKeyIntReadsOnlySigned32BitIntegers) {
    struct Case {
        const char* json;
        int expected;
    };
    const Case cases[] = {
        {R"({"a": 42})", 42},
        {R"({"a": -7, "b": 1})", -7},
        {R"({"a": 0})", 0},
        {R"({"a": 2147483647})", 2147483647},
        {R"({"a": -2147483648})", INT_MIN},
        {R"({"a": 2147483648})", 0},
        {R"({"a": 3000000000})", 0},
        {R"({"a": -2147483649})", 0},
        {R"({"a": 3.0})", 0},
        {R"({"a": 2.5})", 0},
        {R"({"a": 1e1})", 0},
        {R"({"a": "12"})", 0},
        {R"({"a": true})", 0},
        {R"({"a": null})", 0},
        {R"({"a": [1]})", 0},
        {R"({"a": {"a": 1}})", 0},
        {R"({"b": 1})", 0},
        {"[1]", 0},
        {"1", 0},
        {"", 0},
        {R"({"a": 1)", 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.json);
        EXPECT_EQ(NodexJson::parsetToKeyInt(c.json, "a"), c.expected);
    }
}

TEST_F(NodexJsonTest, JsonParserAllKeyListsMemberNamesInByteOrder) {
    // By bytes, the digit of "100%s" comes before the capital "B", then the small letters, and "é"
    // comes last because its first UTF-8 byte is above 0x7f.
    const std::string text = R"({"b": 1, "B": 2, "é": {}, "ab": [], "a": null, "100%s": 3})";
    Array* array = Array::create();
    array->append(lumen::String::create("first"));
    NodexJson::jsonParserAllKey(text, array);
    EXPECT_EQ(describe(array), R"(["first","100%s","B","a","ab","b","é"])");

    // The text is logged as it is, never used as a format.
    bool logged = false;
    // Looks for a record equal to the whole text. A match on a part could miss a changed "%s" or
    // an added prefix.
    for (const auto& record : log_.records()) logged = logged || record.text == text;
    EXPECT_TRUE(logged);
    EXPECT_EQ(log_.count(LogLevel::Error), 0u);

    // An object without members is valid: nothing is added and no error is logged.
    Array* none = Array::create();
    NodexJson::jsonParserAllKey("{}", none);
    EXPECT_EQ(none->count(), 0u);
    EXPECT_EQ(log_.count(LogLevel::Error), 0u);
}

TEST_F(NodexJsonTest, JsonParserAllKeyReportsBadTextAsAFailedCheck) {
    Array* array = Array::create();
    // Announced before the call that causes it, so the failed check counts as expected.
    log_.expectCheck("NodexJson.cpp", "jsonParserAllKey");
    NodexJson::jsonParserAllKey("{oops %s", array);
    EXPECT_EQ(array->count(), 0u);
    EXPECT_TRUE(log_.contains("Json字符串格式错误!!!\n {oops %s"));
}

// This text parses, so it takes another path than the broken one above: it has its own message and
// no failed check.
TEST_F(NodexJsonTest, JsonParserAllKeyRefusesANonObjectRoot) {
    Array* array = Array::create();
    NodexJson::jsonParserAllKey("[1, 2]", array);
    EXPECT_EQ(array->count(), 0u);
    EXPECT_TRUE(log_.contains("Json字符串不是Object格式无法获取Key !! \n[1, 2]"));
    EXPECT_FALSE(log_.contains("Json字符串格式错误"));
}

// ---------------------------------------------------------------- hostile input

TEST_F(NodexJsonTest, HostileTextsGiveEveryReaderItsEmptyResult) {
    // The brackets are balanced, so it is the depth alone that makes the readers give up.
    const std::string deepArrays = std::string(1200, '[') + std::string(1200, ']');
    std::string deepObjects;
    // Opens 1200 objects, each the member "a" of the one before, around a single 1 in the middle.
    for (int i = 0; i < 1200; ++i) deepObjects += R"({"a": )";
    deepObjects += "1" + std::string(1200, '}');
    const std::string texts[] = {
        deepArrays,
        deepObjects,
        R"({"ret": 0, "a": )" + deepArrays + "}",
        R"([{"a": 1}, )" + deepArrays + "]",
        // Roots of kinds no reader takes.
        "5",
        R"("[1]")",
        "null",
        "true",
    };
    struct Reader {
        const char* name;
        // Brings readers with different results to one form: true means that the text gave
        // nothing, be it an empty container, an empty string or 0.
        std::function<bool(const std::string&)> givesNothing;
    };
    const Reader readers[] = {
        {"jsonToDictionary",
         [](const std::string& text) {
             Dictionary* dictionary = Dictionary::create();
             NodexJson::jsonToDictionary(text, dictionary);
             return dictionary->count() == 0;
         }},
        {"jsonToObject",
         [](const std::string& text) {
             Array* array = Array::create();
             Dictionary* dictionary = Dictionary::create();
             // Each text is tried with both containers, so neither the array path nor the object
             // path lets anything through.
             NodexJson::jsonToObject(text, array);
             NodexJson::jsonToObject(text, dictionary);
             return array->count() == 0 && dictionary->count() == 0;
         }},
        {"parserToList",
         [](const std::string& text) {
             Array* array = Array::create();
             NodexJson::parserToList(text, array);
             return array->count() == 0;
         }},
        {"parserToKey", [](const std::string& text) { return NodexJson::parserToKey(text, "a").empty(); }},
        {"parsetToKeyInt", [](const std::string& text) { return NodexJson::parsetToKeyInt(text, "ret") == 0; }},
        {"jsonParserAllKey",
         [](const std::string& text) {
             Array* array = Array::create();
             NodexJson::jsonParserAllKey(text, array);
             return array->count() == 0;
         }},
    };
    // The key walk reports text that does not parse (the four deep texts).
    log_.expectCheck("NodexJson.cpp", "jsonParserAllKey", 4);
    for (const std::string& text : texts) {
        for (const Reader& reader : readers) {
            // The deep texts run to thousands of characters, so the trace shows only their start.
            SCOPED_TRACE(std::string(reader.name) + " of " + text.substr(0, 24));
            EXPECT_TRUE(reader.givesNothing(text));
        }
    }
}

TEST_F(NodexJsonTest, ValuesOfTheWrongKindAreRefusedNotThrown) {
    Dictionary* dictionary = Dictionary::create();
    dictionary->set("k", lumen::Integer::create(1));
    Array* array = ints({1});
    const Json::Value kinds[] = {Json::Value(5),
                                 Json::Value(2.5),
                                 Json::Value("s"),
                                 Json::Value(true),
                                 Json::Value(Json::arrayValue),
                                 Json::Value(Json::objectValue)};
    // Each writer refuses the five values that are not its container.
    log_.expectCheck("NodexJson.cpp", "serializeDictionary", 5);
    log_.expectCheck("NodexJson.cpp", "serializeArray", 5);
    for (const Json::Value& kind : kinds) {
        SCOPED_TRACE(NodexJson::compactText(kind));
        // The expected totals above run over the whole loop. Clearing here makes the count below
        // belong to this kind alone.
        log_.clear();
        // Works on a copy, because the writer fills the value in place and the original is needed
        // for the comparison.
        Json::Value members = kind;
        NodexJson::serializeDictionary(members, dictionary);
        // An object gains the member, and any other value has to come out as it went in.
        EXPECT_EQ(members, kind.isObject() ? parsed(R"({"k": 1})") : kind);
        Json::Value elements = kind;
        NodexJson::serializeArray(elements, array);
        EXPECT_EQ(elements, kind.isArray() ? parsed("[1]") : kind);
        // An object or an array is refused by one of the two writers, and each of the four plain
        // values by both. That makes 2 x 1 + 4 x 2 = 10 checks, the five and five announced above.
        EXPECT_EQ(log_.checks(), kind.isObject() || kind.isArray() ? 1u : 2u);

        // Reading a value of another kind adds nothing.
        Dictionary* intoDictionary = Dictionary::create();
        Array* intoArray = Array::create();
        // Both containers among the kinds are empty, so even the reader that matches has nothing
        // to add.
        NodexJson::jsonToDictionaryForChild(kind, intoDictionary);
        NodexJson::jsonToArrayForChild(kind, intoArray);
        EXPECT_EQ(intoDictionary->count(), 0u);
        EXPECT_EQ(intoArray->count(), 0u);
    }
}
