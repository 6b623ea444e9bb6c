/*
 * Checks how an edit box limits and filters typed text, reports an edit to its delegate, takes
 * taps, sizes its background and hides a password in dumps. The fixture puts a centred box in the
 * running scene with a delegate that logs each call, so a test can compare the box's state or the
 * recorded order of events. The table tests build a new box for every row and detach it at the end
 * of the row, because all rows share one scene and a box left there could meet the next row's
 * input.
 */
#include <string>
#include <vector>

#include "support/EngineTest.h"

using lumen::EditBox;
using lumen::Point;
using lumen::Size;
using Mode = lumen::EditBox::InputMode;

namespace {

// Writes the callbacks into one shared list, so a comparison checks their order across different
// kinds of event and not just how often each came.
class EditLog : public lumen::EditBoxDelegate {
public:
    void editBegan(EditBox*) override { calls.push_back("began"); }
    void editEnded(EditBox*) override { calls.push_back("ended"); }
    void textChanged(EditBox*, const std::string& text) override { calls.push_back("changed " + text); }
    void editReturned(EditBox*) override { calls.push_back("returned"); }
    std::vector<std::string> calls;
};

// A one-by-one layer behind the box that takes every touch it is offered.
class Behind : public lumen::Layer {
public:
    Behind() {
        setTouchMode(TouchMode::OneByOne);
        setTouchEnabled(true);
    }
    bool onTouchBegan(lumen::Touch*) override { return true; }
};

}  // namespace

class EditBoxTest : public EngineTest {
protected:
    // A 200x40 box centred on (160, 240): its world rectangle is
    // [60, 260] x [220, 260].
    EditBox* box() {
        EditBox* b = EditBox::create(Size(200, 40), nullptr);
        b->setPosition(160, 240);
        b->setDelegate(&log_calls_);
        scene()->addChild(b);
        return b;
    }
    EditLog log_calls_;
};

TEST_F(EditBoxTest, TypingKeepsTheLimitAndTheMode) {
    struct Case {
        const char* name;
        size_t max;
        Mode mode;
        std::string typed;
        std::string text;
        // What type() returns: the characters accepted, not the bytes and not the characters
        // offered. In the mixed row "a中b文" is cut to three characters, so taken is 3 although the
        // kept text is five bytes long.
        size_t taken;
    };
    const std::vector<Case> cases = {
        {"latin over 12", 12, Mode::Any, "abcdefghijklmno", "abcdefghijkl", 12},
        {"chinese over 12", 12, Mode::Any, "一二三四五六七八九十百千万亿兆", "一二三四五六七八九十百千", 12},
        {"mixed over 3", 3, Mode::Any, "a中b文", "a中b", 3},
        {"no limit", 0, Mode::Any, "卡牌 battle!", "卡牌 battle!", 10},
        {"numeric refuses non-digits", 0, Mode::Numeric, "12a3-4 ５", "1234", 4},
        {"numeric over 4", 4, Mode::Numeric, "123456", "1234", 4},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EditBox* b = box();
        // A limit of 0 means no limit, which is why "卡牌 battle!" goes in whole with 2 + 1 + 7 = 10
        // characters. The numeric mode drops single characters and goes on, so "12a3-4 ５" still
        // yields 1234, and the full-width digit is refused too.
        b->setMaxLength(c.max);
        b->setInputMode(c.mode);
        EXPECT_EQ(b->type(c.typed), c.taken);
        EXPECT_EQ(b->text(), c.text);
        b->detach();
    }
}

TEST_F(EditBoxTest, CodePointsCountCharactersNotBytes) {
    EXPECT_EQ(EditBox::codePoints(""), 0u);
    EXPECT_EQ(EditBox::codePoints("卡牌ab"), 4u);
    EXPECT_EQ(EditBox::codePoints("\xF0\x9F\x83\x8F!"), 2u);  // a four-byte character
    // The two bytes of the cut character count once together, so the sum is 1 + 1 + 1 = 3.
    EXPECT_EQ(EditBox::codePoints("\x80x\xE4\xB8"), 3u);      // a stray byte and a cut character
}

TEST_F(EditBoxTest, TheDelegateHearsEachStepInOrder) {
    EditBox* b = box();
    b->setMaxLength(3);
    // Text set by code is not reported: the log below has no "changed x".
    b->setText("x");
    b->beginEdit();
    b->beginEdit();
    // With "x" already there only two places are left. The delegate hears one change per accepted
    // character with the whole text so far, and nothing for the refused "!". The second
    // beginEdit() and the second endEdit() are silent as well.
    b->type("ab!");
    b->endEdit();
    b->endEdit();
    EXPECT_EQ(log_calls_.calls, (std::vector<std::string>{"began", "changed xa", "changed xab", "returned", "ended"}));
    EXPECT_FALSE(b->editing());
}

TEST_F(EditBoxTest, ATapInsideBeginsEditingAndIsSwallowed) {
    struct Case {
        const char* name;
        Point at;
        bool visible;
        bool edits;
    };
    const std::vector<Case> cases = {
        {"inside", Point(250, 225), true, true},
        {"outside", Point(265, 240), true, false},
        {"hidden", Point(160, 240), false, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        auto* behind = lumen::make<Behind>();
        scene()->addChild(behind);  // registered first, so asked after the box
        EditBox* b = box();
        b->setVisible(c.visible);
        // Returns the objects that claimed the touch. (250, 225) lies inside the box's rectangle,
        // while x = 265 is past its right edge at 260; the hidden row taps the very centre, so
        // only visibility can turn it away.
        std::vector<lumen::Ref*> owners = engine().touches().touchBegan(1, c.at);
        engine().touches().touchEnded(1, c.at);
        EXPECT_EQ(b->editing(), c.edits);
        // Exactly one owner in every row: if the box takes the touch, the layer behind is not in
        // the list, and otherwise the layer gets it.
        EXPECT_EQ(owners, std::vector<lumen::Ref*>{c.edits ? static_cast<lumen::Ref*>(b) : behind});
        b->detach();
        behind->detach();
    }
}

TEST_F(EditBoxTest, TheBackgroundIsStretchedBehindTheText) {
    auto* patch = lumen::createNode<lumen::NinePatch>();
    EditBox* b = EditBox::create(Size(200, 40), patch);
    EXPECT_EQ(b->anchor(), Point(0.5f, 0.5f));
    EXPECT_EQ(b->contentSize(), Size(200, 40));
    EXPECT_EQ(patch->parent(), b);
    EXPECT_EQ(patch->preferredSize(), Size(200, 40));
    EXPECT_EQ(patch->bounds(), lumen::Rect(0, 0, 200, 40));
    EXPECT_EQ(EditBox::create(Size(10, 10), nullptr)->childCount(), 0u);
}

TEST_F(EditBoxTest, APasswordIsMaskedInTreeDumps) {
    EditBox* b = box();
    b->setText("卡牌12");
    b->setPassword(true);
    std::string dump = lumen::dumpTree(b);
    // One star per character: two Chinese characters and two digits give four, where counting
    // bytes would give eight.
    EXPECT_NE(dump.find("text=\"****\""), std::string::npos) << dump;
    EXPECT_EQ(dump.find("卡牌"), std::string::npos) << dump;
}
