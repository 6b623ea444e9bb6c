/*
 * Checks the size a label reports for its text and how a text definition and the label's own
 * setters act on each other. Sizes come from a plain rule and not from font files: an ASCII
 * character is half the font size wide, any other character the full size, and the height is 1.2
 * times the size. The tests change text, font size, fixed size and definition one after another
 * and expect the content size to be right after each call.
 */
#include <string>

#include "support/EngineTest.h"

using lumen::Color3B;
using lumen::Label;
using lumen::Point;
using lumen::Size;

using LabelTest = EngineTest;

TEST_F(LabelTest, WidthCountsCodePointsNotBytes) {
    const struct {
        const char* text;
        float size;
        Size expected;
    } cases[] = {
        {"", 20, Size(0, 24)},
        {"abc", 20, Size(30, 24)},
        {"金币", 20, Size(40, 24)},                 // three bytes each, one em each
        {"VIP等级3", 10, Size(40, 12)},             // 4 ASCII halves, 2 ems
        {"é", 10, Size(10, 12)},                    // two bytes, not ASCII
        {"\xF0\x9F\x8E\x81 x2", 10, Size(25, 12)},  // four-byte code point, then " x2"
    };
    for (const auto& c : cases) {
        // The static measure and a real label must agree, as code may size a box before it creates
        // the label.
        EXPECT_EQ(Label::measure(c.text, c.size), c.expected) << c.text;
        EXPECT_EQ(Label::create(c.text, "fonts/body.ttf", c.size)->contentSize(), c.expected) << c.text;
    }
}

TEST_F(LabelTest, ContentSizeFollowsEveryChange) {
    Label* label = Label::create("ab", "fonts/body.ttf", 20);
    EXPECT_EQ(label->contentSize(), Size(20, 24));
    EXPECT_EQ(label->anchor(), Point(0.5f, 0.5f));
    label->setString("金币x");
    EXPECT_EQ(label->contentSize(), Size(50, 24));
    label->setFontSize(10);
    EXPECT_EQ(label->contentSize(), Size(25, 12));
    // A fixed size overrides the measured one until it is cleared, so the longer text and the
    // larger font below change nothing visible.
    label->setFixedSize(Size(100, 40));
    EXPECT_EQ(label->contentSize(), Size(100, 40));
    label->setString("a much longer text than the box");
    label->setFontSize(30);
    EXPECT_EQ(label->contentSize(), Size(100, 40));
    // An empty size turns measuring on again, with the text and font set in the meantime: 31 ASCII
    // characters at 15 each, and 36 high.
    label->setFixedSize(Size());
    EXPECT_EQ(label->contentSize(), Size(31 * 15, 36));
}

TEST_F(LabelTest, DefinitionIsKeptAndTheColourIsItsFill) {
    lumen::TextDefinition definition;
    definition.fontName = "fonts/title.ttf";
    definition.fontSize = 30;
    definition.fillColor = Color3B(255, 200, 0);
    definition.shadowEnabled = true;
    definition.shadowOffset = Point(-1, -1);
    // A negative blur is stored as given and not raised to zero.
    definition.shadowBlur = -1;
    Label* label = Label::createWithDefinition("Hi", definition);
    EXPECT_EQ(label->fontName(), "fonts/title.ttf");
    EXPECT_EQ(label->fontSize(), 30);
    EXPECT_EQ(label->contentSize(), Size(30, 36));
    EXPECT_EQ(label->color(), Color3B(255, 200, 0));
    EXPECT_TRUE(label->definition().shadowEnabled);
    EXPECT_EQ(label->definition().shadowOffset, Point(-1, -1));
    EXPECT_EQ(label->definition().shadowBlur, -1);

    // The label has one colour, not two: setting it writes the definition's fill, and color()
    // reads the same value back.
    label->setColor(Color3B(0, 255, 0));
    EXPECT_EQ(label->definition().fillColor, Color3B(0, 255, 0));
    EXPECT_EQ(label->color(), Color3B(0, 255, 0));
    EXPECT_TRUE(label->definition().shadowEnabled);  // the rest untouched
    EXPECT_NE(lumen::dumpTree(label).find("text=\"Hi\""), std::string::npos) << lumen::dumpTree(label);
}

TEST_F(LabelTest, ANewDefinitionKeepsTheTextAndTakesTheRest) {
    Label* label = Label::create("Hero", "old.ttf", 10);
    // This colour does not survive: the new definition brings its own fill, here the default one,
    // and replaces it.
    label->setColor(Color3B(10, 20, 30));
    lumen::TextDefinition definition;
    definition.fontName = "new.ttf";
    definition.fontSize = 20;
    definition.shadowEnabled = true;
    label->setTextDefinition(definition);
    EXPECT_EQ(label->getString(), "Hero");
    EXPECT_EQ(label->fontName(), "new.ttf");
    EXPECT_EQ(label->contentSize(), Size(40, 24));  // measured at the new size
    EXPECT_EQ(label->color(), Color3B());           // the definition's fill
    EXPECT_TRUE(label->definition().shadowEnabled);
}
