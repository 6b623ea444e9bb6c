/*
 * Checks two ways of filling % directives in a format string: fill pairs directives with typed
 * arguments in order, while fillFirstNumber places a single number. A directive that cannot be
 * filled stays in the text as written. Both are called without an engine, so the tests use no
 * fixture.
 */
#include <string>

#include "Util/TextFormat.h"
#include "support/EngineTest.h"

TEST(TextFormatTest, FillsDirectivesWithTypedArgumentsOnly) {
    struct Case {
        const char* format;
        std::string expected;
    };
    // A mismatch still uses up its argument: in the second case %d meets "Ann" and the first %s
    // meets 300, so the next %s has none left.
    const Case withNameAndNumber[] = {
        {"%s 抢夺了你 %d 金币", "Ann 抢夺了你 300 金币"},
        {"%d%s%s%n", "%d%s%s%n"},  // kinds mismatch, no argument left, %n never honoured
        {"%", "%"},
        {"100%", "100%"},
        {"100%% %s", "100% Ann"},
        {"[%5s|%-5s]", "[  Ann|%-5s]"},
        {"%s has %05d gold", "Ann has 00300 gold"},
        {"%s %x %X %o %c", "Ann 12c %X %o %c"},
        {"%s %ld %lld", "Ann 300 %lld"},
        {"%s %q %d", "Ann %q 300"},  // an unknown directive takes no argument
        {"%.2s|%.2d", "An|300"},
        {"%s%*d", "Ann%*d"},
    };
    for (const auto& c : withNameAndNumber) {
        SCOPED_TRACE(c.format);
        EXPECT_EQ(TextFormat::fill(c.format, {"Ann", 300}), c.expected);
    }
    EXPECT_EQ(TextFormat::fill("%.2d:%.2d", {5, 7}), "05:07");
    EXPECT_EQ(TextFormat::fill("%d件套", {4}), "4件套");
    // Read as an unsigned 32-bit value, -1 is 4294967295.
    EXPECT_EQ(TextFormat::fill("%+d %d %u", {5, -5, -1}), "+5 -5 4294967295");
    EXPECT_EQ(TextFormat::fill("%99999999999d", {1}).size(), 512u);  // widths are bounded
    EXPECT_EQ(TextFormat::fill("no directives", {}), "no directives");
}

TEST(TextFormatTest, FillsTheFirstNumberAloneAndWritesEveryOtherPercentAsItStands) {
    // A doubled %% stays doubled here, while fill turns it into one.
    const std::pair<const char*, const char*> cases[] = {
        {"第%d天", "第29天"},     {"%s%n%d", "%s%n29"},       {"%d/%d", "29/%d"},
        {"100%% %d", "100%% 29"}, {"no number", "no number"}, {"", ""},
    };
    for (const auto& [format, expected] : cases) {
        SCOPED_TRACE(format);
        EXPECT_EQ(TextFormat::fillFirstNumber(format, 29), expected);
    }
}
