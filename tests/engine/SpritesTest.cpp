/*
 * Checks how a sprite takes its texture, frame, name and size from a file, a sheet frame or a
 * texture, both at creation and when its image is changed later. The fixture writes one loose
 * image and one two-frame sheet before a test body runs, and the tests compare sprites with what
 * the engine's texture and frame caches hold under the same names. Failures are judged by the
 * return value together with the number of error lines in the log.
 */
#include <functional>
#include <string>

#include "support/EngineTest.h"

using lumen::BlendFunc;
using lumen::LogLevel;
using lumen::Point;
using lumen::Size;
using lumen::Sprite;

class SpritesTest : public EngineTest {
protected:
    // The base SetUp comes first because the lines after it use the fixture's engine and asset
    // folder. If the sheet fails to load, the fatal assertion keeps the test body from running, so
    // the tests can rely on red_0.png and red_1.png being there.
    void SetUp() override {
        EngineTest::SetUp();
        writePng("hero.png", 64, 30);
        writeSheet("numbers.json", "numbers.png", {{"red_0.png", 24, 32}, {"red_1.png", 20, 16}});
        ASSERT_TRUE(engine().frames().loadSheet("numbers.json"));
    }
    size_t errors() const { return log_.count(LogLevel::Error); }
};

TEST_F(SpritesTest, FactoriesTakeImageAndSizeFromTheirSource) {
    Sprite* fromFile = Sprite::createWithFile("hero.png");
    ASSERT_NE(fromFile, nullptr);
    // The same pointer as the cache holds, so the factory goes through the cache and doesn't load
    // a private copy.
    EXPECT_EQ(fromFile->texture(), engine().textures().find("hero.png"));
    EXPECT_EQ(fromFile->frame(), nullptr);
    EXPECT_EQ(fromFile->imageName(), "hero.png");
    EXPECT_EQ(fromFile->contentSize(), Size(64, 30));
    EXPECT_EQ(fromFile->anchor(), Point(0.5f, 0.5f));

    Sprite* fromName = Sprite::createWithFrameName("red_1.png");
    ASSERT_NE(fromName, nullptr);
    EXPECT_EQ(fromName->frame(), engine().frames().find("red_1.png"));
    EXPECT_EQ(fromName->texture(), engine().textures().find("numbers.png"));
    EXPECT_EQ(fromName->imageName(), "red_1.png");
    EXPECT_EQ(fromName->contentSize(), Size(20, 16));

    Sprite* fromFrame = Sprite::createWithFrame(engine().frames().find("red_0.png"));
    ASSERT_NE(fromFrame, nullptr);
    EXPECT_EQ(fromFrame->contentSize(), Size(24, 32));
    // A texture carries its name with it, so a sprite made from one still reports the file it was
    // loaded from.
    Sprite* fromTexture = Sprite::createWithTexture(fromFile->texture());
    ASSERT_NE(fromTexture, nullptr);
    EXPECT_EQ(fromTexture->imageName(), "hero.png");

    Sprite* empty = Sprite::create();
    EXPECT_EQ(empty->contentSize(), Size());
    EXPECT_EQ(empty->imageName(), "");
    EXPECT_EQ(empty->anchor(), Point(0.5f, 0.5f));
    EXPECT_EQ(errors(), 0u);
}

TEST_F(SpritesTest, FactoriesGiveNullAndOneLineForMissingImages) {
    writeAsset("text.png", "not an image at all, only some words here");
    // Missing images are errors; a null frame or texture is a broken
    // contract (the check line of the function named).
    const struct {
        const char* what;
        std::function<Sprite*()> make;
        const char* check;
    } cases[] = {
        {"missing file", [] { return Sprite::createWithFile("missing.png"); }, nullptr},
        {"not a PNG", [] { return Sprite::createWithFile("text.png"); }, nullptr},
        {"refused name", [] { return Sprite::createWithFile("../hero.png"); }, nullptr},
        {"missing frame", [] { return Sprite::createWithFrameName("blue_0.png"); }, nullptr},
        {"file name as frame", [] { return Sprite::createWithFrameName("hero.png"); }, nullptr},
        {"null frame", [] { return Sprite::createWithFrame(nullptr); }, "createWithFrame"},
        {"null texture", [] { return Sprite::createWithTexture(nullptr); }, "createWithTexture"},
    };
    for (const auto& c : cases) {
        // Cleared per case so that the count of 1 below belongs to this case; a failed check
        // counts as an error line too.
        log_.clear();
        if (c.check != nullptr) log_.expectCheck("Sprite.cpp", c.check);
        EXPECT_EQ(c.make(), nullptr) << c.what;
        EXPECT_EQ(errors(), 1u) << c.what;
    }
}

TEST_F(SpritesTest, RefusedChangesLeaveTheSpriteAsItWas) {
    Sprite* sprite = Sprite::createWithFrameName("red_0.png");
    ASSERT_NE(sprite, nullptr);
    // Kept so that identity, not just an equal size, can be compared after a refusal. A setter
    // that dropped the old image before checking the new one would fail here.
    lumen::SpriteFrame* frame = sprite->frame();
    lumen::Texture* texture = sprite->texture();
    const struct {
        const char* what;
        std::function<bool()> change;
        const char* check;  // the broken contract's check line, if any
    } cases[] = {
        {"null frame", [sprite] { return sprite->setFrame(nullptr); }, "setFrame"},
        {"missing name", [sprite] { return sprite->setFrameName("red_9.png"); }, nullptr},
        {"null texture", [sprite] { return sprite->setTexture(nullptr); }, "setTexture"},
    };
    for (const auto& c : cases) {
        log_.clear();
        if (c.check != nullptr) log_.expectCheck("Sprite.cpp", c.check);
        EXPECT_FALSE(c.change()) << c.what;
        EXPECT_EQ(errors(), 1u) << c.what;
        EXPECT_EQ(sprite->frame(), frame) << c.what;
        EXPECT_EQ(sprite->texture(), texture) << c.what;
        EXPECT_EQ(sprite->contentSize(), Size(24, 32)) << c.what;
    }
}

TEST_F(SpritesTest, ATextureReplacesTheFrameAndAFrameBringsItsTexture) {
    Sprite* sprite = Sprite::createWithFrameName("red_0.png");
    sprite->setPosition(40, 50);
    // Going from a frame to a plain texture drops the frame, and the size changes from 24x32 to
    // 64x30.
    ASSERT_TRUE(sprite->setTexture(engine().textures().load("hero.png")));
    EXPECT_EQ(sprite->frame(), nullptr);
    EXPECT_EQ(sprite->imageName(), "hero.png");
    EXPECT_EQ(sprite->contentSize(), Size(64, 30));
    ASSERT_TRUE(sprite->setFrameName("red_1.png"));
    EXPECT_EQ(sprite->texture()->name(), "numbers.png");
    EXPECT_EQ(sprite->imageName(), "red_1.png");
    EXPECT_EQ(sprite->contentSize(), Size(20, 16));
    EXPECT_EQ(sprite->position(), Point(40, 50));
    // Centred on its position whatever the image.
    EXPECT_EQ(sprite->bounds().origin, Point(30, 42));
}

TEST_F(SpritesTest, DumpShowsTheImageAndAdditiveBlending) {
    Sprite* glow = Sprite::createWithFrameName("red_0.png");
    EXPECT_FALSE(glow->blend() == BlendFunc::additive());
    glow->setBlend(BlendFunc::additive());
    EXPECT_EQ(glow->blend().src, 1u);
    EXPECT_EQ(glow->blend().dst, 1u);
    EXPECT_EQ(glow->shaderProgram(), "ShaderPositionTextureColor");
    glow->setShaderProgram("ShaderGray");
    Sprite* hero = Sprite::createWithFile("hero.png");
    hero->setColor(lumen::Color3B(255, 0, 0));
    hero->setOpacity(128);
    // Neither sprite has a parent yet, so the displayed values are the sprite's own.
    EXPECT_EQ(hero->displayedColor(), lumen::Color3B(255, 0, 0));
    EXPECT_EQ(hero->displayedOpacity(), 128);

    lumen::Node* root = lumen::Node::create();
    root->addChild(glow);
    root->addChild(hero);
    std::string dump = lumen::dumpTree(root);
    // glow got its image by frame name and hero from a file, and the dump labels them frame= and
    // file= accordingly.
    EXPECT_NE(dump.find("frame=red_0.png additive shader=ShaderGray"), std::string::npos) << dump;
    EXPECT_NE(dump.find("file=hero.png"), std::string::npos) << dump;
}
