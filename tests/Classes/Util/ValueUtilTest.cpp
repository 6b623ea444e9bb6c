/*
 * Checks the value helpers: unboxing engine objects, sizes read from the engine, hex colours, the
 * angle between two points and text replacement. Most tests run a table of inputs through one
 * helper, while the size test changes the engine's frame and content scale between calls to show
 * that the helpers follow them. Failing input has a fixed result here, such as 0, empty text or
 * black, and callers can rely on it.
 */
#include <string>

#include "Util/ValueUtil.h"
#include "support/EngineTest.h"

using lumen::Color3B;
using lumen::Point;
using lumen::Ref;

using ValueUtilTest = EngineTest;

TEST_F(ValueUtilTest, UnboxingGivesZeroOrEmptyForNullAndOtherKinds) {
    EXPECT_EQ(ValueUtil::getIntForObject(lumen::Integer::create(-42)), -42);
    EXPECT_EQ(ValueUtil::getStrForObject(lumen::String::create("文字")), "文字");

    // Unboxing goes by the exact kind and converts nothing: the text "5" and the floating values
    // 5.0 give 0, as null does.
    Ref* others[] = {nullptr,
                     lumen::String::create("5"),
                     lumen::Float::create(5.0f),
                     lumen::Double::create(5.0),
                     lumen::Array::create(),
                     lumen::Dictionary::create()};
    for (Ref* other : others) EXPECT_EQ(ValueUtil::getIntForObject(other), 0);
    // Slot 1 held a String, which getStrForObject would return as "5", so an Integer takes its
    // place before the text check.
    others[1] = lumen::Integer::create(5);
    for (Ref* other : others) EXPECT_EQ(ValueUtil::getStrForObject(other), "");
}

TEST_F(ValueUtilTest, WindowSizeAndContentScaleComeFromTheEngine) {
    EXPECT_EQ(ValueUtil::getWinSize().width, 320);
    EXPECT_EQ(ValueUtil::getWinSize().height, 480);
    // The width stays at 320 and the height follows the frame's shape: 1136 * 320 / 640 = 568. The
    // new value shows at once, so getWinSize() keeps no copy from the calls above.
    engine().view().setFrameSize(lumen::Size(640, 1136));
    EXPECT_EQ(ValueUtil::getWinSize().width, 320);
    EXPECT_EQ(ValueUtil::getWinSize().height, 568);

    EXPECT_FLOAT_EQ(ValueUtil::getContentScaleValue(12.5f), 12.5f);
    engine().director().setContentScale(2.0f);
    EXPECT_FLOAT_EQ(ValueUtil::getContentScaleValue(12.5f), 25.0f);
}

TEST_F(ValueUtilTest, CharToColorReadsOneHexNumber) {
    struct Case {
        const char* text;
        Color3B expected;
    };
    // The number is split from its low end: bits 0 to 7 are blue, 8 to 15 green, 16 to 23 red.
    // Short text therefore fills blue first, as "12" does. "AB123456" does not fit a signed 32-bit
    // value; a parse clamped to 0x7FFFFFFF would give white.
    const Case cases[] = {
        {"FF8000", Color3B(255, 128, 0)},
        {"ff8000", Color3B(255, 128, 0)},
        {"0xFF8000", Color3B(255, 128, 0)},
        {"0XfF8000", Color3B(255, 128, 0)},
        {"  00FF00", Color3B(0, 255, 0)},
        {"FFFFFF", Color3B(255, 255, 255)},
        {"000000", Color3B(0, 0, 0)},
        {"12", Color3B(0, 0, 0x12)},
        {"1234", Color3B(0, 0x12, 0x34)},
        {"AB123456", Color3B(0x12, 0x34, 0x56)},  // bits above 23 are not colour
        {"80G0", Color3B(0, 0, 0x80)},            // reading stops at the first non-hex character
        {"0080ff;", Color3B(0, 0x80, 0xFF)},
        // Nothing hexadecimal to read: black.
        {"", Color3B(0, 0, 0)},
        {"zz", Color3B(0, 0, 0)},
        {"#FF8000", Color3B(0, 0, 0)},
        {"0x", Color3B(0, 0, 0)},
        {"0xZZ", Color3B(0, 0, 0)},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        Color3B color = ValueUtil::charToColor(c.text);
        EXPECT_EQ(color.r, c.expected.r);
        EXPECT_EQ(color.g, c.expected.g);
        EXPECT_EQ(color.b, c.expected.b);
    }
}

TEST_F(ValueUtilTest, PointRotateFollowsTheFourCases) {
    struct Case {
        Point first;
        Point second;
        float expected;
    };
    // The angle starts at 0 along +x and grows towards -y. The sign pair of d picks the quarter
    // and its base of 0, 90, 180 or 270, and atan adds the rest: d = (1, 2) gives 90 + 26.565.
    // Equal points have no direction and give 0.
    const Case cases[] = {
        // second - first along the axes.
        {Point(0, 0), Point(1, 0), 0.0f},
        {Point(0, 0), Point(0, -1), 90.0f},
        {Point(0, 0), Point(-1, 0), 180.0f},
        {Point(0, 0), Point(0, 1), 270.0f},
        {Point(5, 5), Point(5, 5), 0.0f},
        {Point(10, 20), Point(13, 20), 0.0f},
        // One point strictly inside each case, d = first - second:
        // d = (3, -4): 180 + deg(atan(4 / 3))
        {Point(3, -4), Point(0, 0), 233.130096f},
        // d = (1, 2): 90 + deg(atan(1 / 2))
        {Point(11, 22), Point(10, 20), 116.565048f},
        // d = (-1, 3): deg(atan(3 / 1))
        {Point(-1, 3), Point(0, 0), 71.5650482f},
        // d = (-2, -5): 270 + deg(atan(2 / 5))
        {Point(0, 0), Point(2, 5), 291.801422f},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << "(" << c.first.x << "," << c.first.y << ") -> (" << c.second.x << ","
                                        << c.second.y << ")");
        float angle = ValueUtil::PointRotate(c.first, c.second);
        EXPECT_FLOAT_EQ(angle, c.expected);
        EXPECT_GE(angle, 0.0f);
        // The range is half open: a full turn must come out as 0, not 360.
        EXPECT_LT(angle, 360.0f);
    }
}

TEST_F(ValueUtilTest, ReplaceStringReplacesEveryOccurrence) {
    EXPECT_EQ(ValueUtil::replaceString("a-b--c-", "-", "+"), "a+b++c+");
    EXPECT_EQ(ValueUtil::replaceString("{name} and {name}", "{name}", "中"), "中 and 中");
    // A replacement containing the old text is not replaced again.
    EXPECT_EQ(ValueUtil::replaceString("aa", "a", "aa"), "aaaa");
    // An empty replacement deletes the old text.
    EXPECT_EQ(ValueUtil::replaceString("x.y", ".", ""), "xy");
}

TEST_F(ValueUtilTest, ReplaceStringWithoutTheOldTextPrintsAndGivesEmpty) {
    testing::internal::CaptureStdout();
    // Both texts contain percent signs, so the message matches only if they are printed as data
    // and not used as a format.
    std::string result = ValueUtil::replaceString("100%s done", "%d", "x");
    std::string printed = testing::internal::GetCapturedStdout();
    // A miss does not hand back the input, so a caller that wants the text unchanged must check
    // for the old text first.
    EXPECT_EQ(result, "");
    EXPECT_EQ(printed, "can not find \"%d\" in \"100%s done\"\n");
}
