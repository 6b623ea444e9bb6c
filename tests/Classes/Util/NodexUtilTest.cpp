#include <climits>
#include <string>

#include "Util/NodexUtil.h"
#include "support/EngineTest.h"

using NodexUtilTest = EngineTest;

TEST_F(NodexUtilTest, MinuteTextWrapsMinutesAndHidesHours) {
    struct Case {
        int seconds;
        const char* expected;
    };
    const Case cases[] = {
        {0, "00:00"}, {7, "00:07"}, {59, "00:59"}, {60, "01:00"}, {3599, "59:59"}, {3600, "00:00"}, {3725, "02:05"},
    };
    for (const auto& c : cases) EXPECT_EQ(NodexUtil::timeToStringMinute(c.seconds), c.expected) << c.seconds;
}

TEST_F(NodexUtilTest, HourTextDoesNotWrapHours) {
    struct Case {
        int seconds;
        const char* expected;
    };
    const Case cases[] = {
        {0, "00:00:00"},
        {61, "00:01:01"},
        {3600, "01:00:00"},
        {86399, "23:59:59"},
        {25 * 3600 + 61, "25:01:01"},
        {99 * 3600 + 3599, "99:59:59"},
        {100 * 3600, "100:00:00"},
    };
    for (const auto& c : cases) EXPECT_EQ(NodexUtil::timeToStringHour(c.seconds), c.expected) << c.seconds;
}

TEST_F(NodexUtilTest, IntegerText) {
    EXPECT_EQ(NodexUtil::intValueToString(0), "0");
    EXPECT_EQ(NodexUtil::intValueToString(-15), "-15");
    EXPECT_EQ(NodexUtil::intValueToString(INT_MAX), "2147483647");
    EXPECT_EQ(NodexUtil::intValueToString(INT_MIN), "-2147483648");
}

TEST_F(NodexUtilTest, TextDefinitionsCarryTheGameShadow) {
    const lumen::TextDefinition defaults;
    lumen::TextDefinition plain = NodexUtil::getTextDefinition(22.0f, "fonts/title.ttf");
    EXPECT_EQ(plain.fontName, "fonts/title.ttf");
    EXPECT_FLOAT_EQ(plain.fontSize, 22.0f);
    EXPECT_TRUE(plain.shadowEnabled);
    EXPECT_FLOAT_EQ(plain.shadowOffset.x, -1.0f);
    EXPECT_FLOAT_EQ(plain.shadowOffset.y, -1.0f);
    EXPECT_FLOAT_EQ(plain.shadowBlur, -1.0f);
    EXPECT_EQ(plain.fillColor, defaults.fillColor);

    lumen::TextDefinition coloured =
        NodexUtil::getTextDefinitionColor(18.0f, "fonts/body.ttf", lumen::Color3B(255, 128, 0));
    EXPECT_EQ(coloured.fontName, "fonts/body.ttf");
    EXPECT_FLOAT_EQ(coloured.fontSize, 18.0f);
    EXPECT_EQ(coloured.fillColor, lumen::Color3B(255, 128, 0));
    EXPECT_TRUE(coloured.shadowEnabled);
    EXPECT_FLOAT_EQ(coloured.shadowOffset.x, -1.0f);
    EXPECT_FLOAT_EQ(coloured.shadowOffset.y, -1.0f);
    EXPECT_FLOAT_EQ(coloured.shadowBlur, -1.0f);
}
