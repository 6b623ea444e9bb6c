/*
 * Checks the helpers that turn seconds and integers into text, build text definitions and swap
 * what a sprite displays. The text cases compare return values with expected ones and need no
 * sprite. The sprite cases start from one sprite on a two-frame sheet, call a helper, then read
 * the sprite back and count the lines in the fixture's log. A failed swap must log one line and
 * leave frame, texture and size as they were, so log and sprite are checked together.
 */
#include <climits>
#include <string>

#include "Util/NodexUtil.h"
#include "support/EngineTest.h"

using lumen::Size;
using lumen::Sprite;

using NodexUtilTest = EngineTest;

namespace {

// A sprite showing the first frame of a two-frame sheet.
class NodexSpriteTest : public EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        // The two frames differ in width and height, so the content size alone tells which one is
        // showing.
        writeSheet("cards.json", "cards.png", {{"card_a.png", 40, 60}, {"card_b.png", 30, 50}});
        // A fatal failure in SetUp makes the test framework skip the test body, so no test goes on
        // with a null sprite_.
        ASSERT_TRUE(engine().frames().loadSheet("cards.json"));
        sprite_ = Sprite::createWithFrameName("card_a.png");
        ASSERT_NE(sprite_, nullptr);
    }
    // The sprite still shows card_a.
    void expectUnchanged(const std::string& what) {
        // Frame and texture are compared by pointer with what the caches return, so an equal copy
        // would not pass.
        EXPECT_EQ(sprite_->frame(), engine().frames().find("card_a.png")) << what;
        EXPECT_EQ(sprite_->texture(), engine().textures().find("cards.png")) << what;
        EXPECT_EQ(sprite_->contentSize(), Size(40, 60)) << what;
    }
    // Exactly one line was logged, with this text.
    void expectOneLine(const std::string& text) {
        auto records = log_.records();
        // On an empty log the fatal check leaves this helper before records[0] is read; the
        // calling test itself carries on.
        ASSERT_EQ(records.size(), 1u) << text;
        EXPECT_EQ(records[0].level, lumen::LogLevel::Error);
        EXPECT_EQ(records[0].text, text);
    }
    Sprite* sprite_ = nullptr;
};

}  // namespace

TEST_F(NodexUtilTest, MinuteTextWrapsMinutesAndHidesHours) {
    struct Case {
        int seconds;
        const char* expected;
    };
    // Minutes are taken modulo 60 and the hours dropped: 3725 s is 62 min 5 s, and 62 modulo 60
    // leaves 2, hence 02:05.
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
    // Two digits are only the minimum width of the hours: 25 * 3600 + 61 gives 25:01:01 with no
    // day carried over, and 100 hours takes three digits.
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
    // INT_MIN has no positive counterpart in int, so a conversion that negated it first would
    // overflow.
    EXPECT_EQ(NodexUtil::intValueToString(INT_MIN), "-2147483648");
}

TEST_F(NodexUtilTest, TextDefinitionsCarryTheGameShadow) {
    // Supplies the default fill colour to compare with, so the test holds whatever that colour is.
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

TEST_F(NodexSpriteTest, ReplaceSpriteFrameShowsTheNamedFrame) {
    NodexUtil::replaceSpriteFrame(sprite_, "card_b.png");
    EXPECT_EQ(sprite_->frame(), engine().frames().find("card_b.png"));
    EXPECT_EQ(sprite_->contentSize(), Size(30, 50));
    EXPECT_TRUE(log_.records().empty());
}

TEST_F(NodexSpriteTest, AMissingFrameIsNamedInOneLine) {
    // The name with %s%d must come out verbatim, which fails if it is ever used as a format.
    // cards.png is known as a texture, not as a frame.
    const char* names[] = {"card_z.png", "100%s%d.png", "cards.png", ""};
    for (const char* name : names) {
        // expectOneLine wants exactly one record, so the line of the previous round has to go
        // first.
        log_.clear();
        NodexUtil::replaceSpriteFrame(sprite_, name);
        expectOneLine(std::string("frame(") + name + ")==NULL");
        expectUnchanged(name);
    }
}

TEST_F(NodexSpriteTest, ReplaceTextureLoadsTheImageThroughTheCache) {
    writePng("portrait.png", 80, 100);
    NodexUtil::replaceTexture(sprite_, "portrait.png");
    ASSERT_NE(sprite_->texture(), nullptr);
    EXPECT_EQ(sprite_->texture(), engine().textures().find("portrait.png"));
    EXPECT_EQ(sprite_->frame(), nullptr);
    EXPECT_EQ(sprite_->contentSize(), Size(80, 100));
    EXPECT_TRUE(log_.records().empty());
}

TEST_F(NodexSpriteTest, AnImageThatCannotLoadGivesOneLine) {
    writeAsset("notes.png", "these are notes, not a picture of anything");
    // In turn: no such file, a file whose bytes are no image, a frame name with no file of its
    // own, a path that climbs out of its directory, an absolute path.
    const char* files[] = {"missing.png", "notes.png", "card_b.png", "../cards.png", "/tmp/x.png"};
    for (const char* file : files) {
        log_.clear();
        NodexUtil::replaceTexture(sprite_, file);
        expectOneLine("frame==NULL");
        expectUnchanged(file);
    }
}

TEST_F(NodexSpriteTest, RemoveGrayGivesBackTheStandardProgram) {
    sprite_->setShaderProgram("ShaderGray");
    NodexUtil::remove_gray(sprite_);
    EXPECT_EQ(sprite_->shaderProgram(), "ShaderPositionTextureColor");
    EXPECT_TRUE(log_.records().empty());
}

TEST_F(NodexSpriteTest, ANullSpriteIsABrokenContract) {
    for (const char* function : {"replaceSpriteFrame", "replaceTexture", "remove_gray"})
        log_.expectCheck("NodexUtil.cpp", function);
    NodexUtil::replaceSpriteFrame(nullptr, "card_b.png");
    NodexUtil::replaceTexture(nullptr, "cards.png");
    NodexUtil::remove_gray(nullptr);
    // One record for each null call: all three calls return to the test after their failed check.
    EXPECT_EQ(log_.records().size(), 3u);
}
