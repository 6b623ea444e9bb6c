/*
 * Checks the texture and frame caches: what they accept, what they refuse, and how long their
 * entries live. A sheet load registers its frames under their names and resolves the image they
 * share, while sprites hold references of their own to what they show. The lifetime tests
 * therefore unload from the cache, drain the pool and then look at what a surviving sprite still
 * has. Refusals are measured by the result, one error line and unchanged cache counts.
 */
#include <cstdio>
#include <string>
#include <vector>

#include "support/EngineTest.h"

using lumen::LogLevel;
using lumen::Rect;
using lumen::RefPtr;
using lumen::Size;
using lumen::Sprite;
using lumen::SpriteFrame;
using lumen::Texture;

class TexturesTest : public EngineTest {
protected:
    lumen::TextureCache& textures() { return engine().textures(); }
    lumen::FrameCache& frames() { return engine().frames(); }
    // The number sheet of the battle screen: two frames side by side.
    void writeNumbers() { writeSheet("numbers.json", "numbers.png", {{"red_0.png", 24, 32}, {"red_1.png", 20, 32}}); }
    size_t errors() const { return log_.count(LogLevel::Error); }
};

TEST_F(TexturesTest, SizeComesFromThePngHeader) {
    std::string path = writePng("ui/hero.png", 64, 30);
    Texture* texture = textures().load("ui/hero.png");
    ASSERT_NE(texture, nullptr);
    EXPECT_EQ(texture->name(), "ui/hero.png");
    EXPECT_EQ(texture->path(), path);
    EXPECT_EQ(texture->pixelSize(), Size(64, 30));
    EXPECT_EQ(texture->contentSize(), Size(64, 30));

    // Found through the search paths: a downloaded image hides the packaged one.
    engine().files().setSearchPaths({"hd"});
    std::string downloaded = writeWritable("hd/ui/badge.png", pngBytes(128, 60));
    // The packaged image differs in size, so the size check below tells which of the two was read.
    writePng("ui/badge.png", 16, 16);
    Texture* badge = textures().load("ui/badge.png");
    ASSERT_NE(badge, nullptr);
    EXPECT_EQ(badge->path(), downloaded);
    EXPECT_EQ(badge->pixelSize(), Size(128, 60));
    EXPECT_EQ(errors(), 0u);
}

TEST_F(TexturesTest, FilesThatAreNotUsablePngsAreRefusedWithOneLine) {
    std::string png = pngBytes(8, 8);
    std::string otherChunk = png;
    // A PNG starts with an 8-byte signature and a 4-byte chunk length, so the first chunk's type
    // is at offset 12. Changing it leaves a file with a valid signature but the wrong first chunk.
    otherChunk.replace(12, 4, "IDAT");
    writeAsset("text.png", "just some text, long enough to hold a header");
    // Twenty bytes end right after the width, before the height.
    writeAsset("short.png", png.substr(0, 20));
    writeAsset("no_crc.png", png.substr(0, png.size() - 1));
    writeAsset("idat.png", otherChunk);
    // The file is well formed, but a height of zero is refused.
    writePng("flat.png", 8, 0);
    writePng("../outside.png", 8, 8);  // beside the assets, reachable only by "..".
    const char* names[] = {"missing.png",    "text.png",    "short.png", "no_crc.png", "idat.png", "flat.png",
                           "../outside.png", "/etc/passwd", ""};
    for (const char* name : names) {
        log_.clear();
        EXPECT_EQ(textures().load(name), nullptr) << name;
        EXPECT_EQ(errors(), 1u) << name;
        EXPECT_TRUE(log_.contains(name)) << name;  // the line says which file
    }
    // Refused names leave no entry behind in the cache, not even an empty one.
    EXPECT_EQ(textures().count(), 0u);
}

TEST_F(TexturesTest, TheCacheGivesTheSameTextureAndUnloadSparesSprites) {
    std::string path = writePng("hero.png", 64, 32);
    Texture* first = textures().load("hero.png");
    ASSERT_NE(first, nullptr);
    // With the file gone from disk, the second load can succeed only from the cache.
    std::remove(path.c_str());
    EXPECT_EQ(textures().load("hero.png"), first);  // not read again
    EXPECT_EQ(textures().find("hero.png"), first);

    // Written again for the load at the end of the test, which has to read the disk once the cache
    // entry is gone.
    writePng("hero.png", 64, 32);
    // The RefPtr keeps the sprite alive when the pool is drained below.
    RefPtr<Sprite> sprite = Sprite::createWithFile("hero.png");
    ASSERT_TRUE(sprite);
    textures().unload("hero.png");
    // Draining gives up the references still pending in the pool; without it the exact count of 1
    // below wouldn't be reliable.
    engine().drainPool();
    EXPECT_EQ(textures().find("hero.png"), nullptr);
    EXPECT_EQ(textures().count(), 0u);
    ASSERT_EQ(sprite->texture(), first);
    EXPECT_EQ(first->name(), "hero.png");
    EXPECT_EQ(first->refCount(), 1u);  // the sprite's count alone
    Texture* again = textures().load("hero.png");
    // Comparing addresses is meaningful because the sprite keeps the first texture alive, so its
    // memory can't be reused for the new one.
    EXPECT_NE(again, first);
    EXPECT_EQ(again->pixelSize(), Size(64, 32));
}

TEST_F(TexturesTest, ContentScaleTwoHalvesPointSizes) {
    writePng("hero.png", 64, 30);
    writeNumbers();
    // The scale divides point sizes only: 64x30 pixels become 32x15 points and the 24x32 frame
    // becomes 12x16, while pixel sizes and rects stay as they are in the files.
    engine().director().setContentScale(2);
    ASSERT_TRUE(frames().loadSheet("numbers.json"));
    Texture* texture = textures().load("hero.png");
    SpriteFrame* frame = frames().find("red_0.png");
    EXPECT_EQ(texture->pixelSize(), Size(64, 30));
    EXPECT_EQ(texture->contentSize(), Size(32, 15));
    EXPECT_EQ(frame->pixelRect(), Rect(0, 0, 24, 32));
    EXPECT_EQ(frame->contentSize(), Size(12, 16));
    EXPECT_EQ(Sprite::createWithTexture(texture)->contentSize(), Size(32, 15));
    EXPECT_EQ(Sprite::createWithFrame(frame)->contentSize(), Size(12, 16));
}

TEST_F(TexturesTest, SheetLoadsAreCountedAndSpritesKeepTheirFrames) {
    writeNumbers();
    ASSERT_TRUE(frames().loadSheet("numbers.json"));
    // Loading a sheet again raises its load count but adds no frames, so it takes two unloads to
    // remove them.
    ASSERT_TRUE(frames().loadSheet("numbers.json"));
    EXPECT_EQ(frames().loadCount("numbers.json"), 2u);
    EXPECT_EQ(frames().count(), 2u);
    SpriteFrame* second = frames().find("red_1.png");
    ASSERT_NE(second, nullptr);
    // The second frame starts where the first, 24 pixels wide, ends.
    EXPECT_EQ(second->pixelRect(), Rect(24, 0, 20, 32));
    ASSERT_NE(second->texture(), nullptr);
    EXPECT_EQ(second->texture()->name(), "numbers.png");
    EXPECT_EQ(frames().find("red_2.png"), nullptr);
    // Held in a RefPtr because the pool is drained before the sprite is checked again.
    RefPtr<Sprite> sprite = Sprite::createWithFrameName("red_0.png");
    ASSERT_TRUE(sprite);

    frames().unloadSheet("numbers.json");
    EXPECT_EQ(frames().loadCount("numbers.json"), 1u);
    EXPECT_NE(frames().find("red_0.png"), nullptr);

    frames().unloadSheet("numbers.json");
    engine().drainPool();
    EXPECT_EQ(frames().loadCount("numbers.json"), 0u);
    EXPECT_EQ(frames().find("red_0.png"), nullptr);
    EXPECT_EQ(frames().count(), 0u);
    // The cache has let go of the frame, but the sprite's reference keeps it, along with its name,
    // rect and texture.
    ASSERT_NE(sprite->frame(), nullptr);
    EXPECT_EQ(sprite->frame()->name(), "red_0.png");
    EXPECT_EQ(sprite->frame()->pixelRect(), Rect(0, 0, 24, 32));
    EXPECT_EQ(sprite->texture()->name(), "numbers.png");

    frames().unloadSheet("numbers.json");  // one time too many: nothing happens
    // The count stays at 0 and doesn't go below it, so the next load brings it to 1 and the frames
    // back.
    EXPECT_EQ(frames().loadCount("numbers.json"), 0u);
    ASSERT_TRUE(frames().loadSheet("numbers.json"));
    EXPECT_EQ(frames().loadCount("numbers.json"), 1u);
    EXPECT_NE(frames().find("red_0.png"), sprite->frame());  // read afresh
    EXPECT_EQ(errors(), 0u);
}

TEST_F(TexturesTest, AFrameNameInTwoSheetsStaysWithTheSheetLoadedLast) {
    writeSheet("old.json", "old.png", {{"badge.png", 10, 10}, {"old_only.png", 5, 5}});
    writeSheet("new.json", "new.png", {{"badge.png", 12, 12}});
    ASSERT_TRUE(frames().loadSheet("old.json"));
    ASSERT_TRUE(frames().loadSheet("new.json"));
    EXPECT_EQ(frames().find("badge.png")->texture()->name(), "new.png");
    // badge.png was taken over by new.json, so unloading old.json removes just the names it still
    // owns, here old_only.png.
    frames().unloadSheet("old.json");
    ASSERT_NE(frames().find("badge.png"), nullptr);
    EXPECT_EQ(frames().find("badge.png")->texture()->name(), "new.png");
    EXPECT_EQ(frames().find("old_only.png"), nullptr);
    frames().unloadSheet("new.json");
    // Unloading the newer sheet doesn't bring the older badge.png back.
    EXPECT_EQ(frames().count(), 0u);
}

TEST_F(TexturesTest, AMissingTextureStillLoadsTheFrames) {
    writeAsset("lone.json", R"({"texture": "gone.png", "frames": {"star.png": {"rect": [4, 2, 10, 12]}}})");
    // A sheet whose image can't be loaded still counts as loaded: it logs one error and its frames
    // have a null texture. Their size comes from the rect, [4, 2, 10, 12] giving 10x12, so layout
    // keeps working.
    ASSERT_TRUE(frames().loadSheet("lone.json"));
    EXPECT_EQ(errors(), 1u);
    EXPECT_TRUE(log_.contains("gone.png"));
    SpriteFrame* frame = frames().find("star.png");
    ASSERT_NE(frame, nullptr);
    EXPECT_EQ(frame->texture(), nullptr);
    EXPECT_EQ(frame->contentSize(), Size(10, 12));
    Sprite* sprite = Sprite::createWithFrameName("star.png");
    ASSERT_NE(sprite, nullptr);
    EXPECT_EQ(sprite->contentSize(), Size(10, 12));
    EXPECT_EQ(sprite->texture(), nullptr);
}

TEST_F(TexturesTest, BrokenOrRefusedSheetsFailWithOneLine) {
    // The texture named by the sheets exists, so the single error counted comes from the sheet and
    // not from its image.
    writePng("t.png", 4, 4);
    // The text breaks off inside "frames". The next two are valid JSON of the wrong shape: an
    // array at the top, and an array in place of the frames object.
    writeAsset("garbage.json", "{\"texture\": \"t.png\", \"frames\": {");
    writeAsset("list.json", R"([{"texture": "t.png"}])");
    writeAsset("no_frames.json", R"({"texture": "t.png", "frames": [1, 2]})");
    writeSheet("../outside.json", "outside.png", {{"a.png", 1, 1}});
    // A rect nested 1,200 arrays deep: refused by the reader, not recursed into.
    writeAsset("deep.json", R"({"texture": "t.png", "frames": {"a.png": {"rect": )" + std::string(1200, '[') +
                                std::string(1200, ']') + "}}}");
    const char* names[] = {"missing.json",    "garbage.json",  "list.json", "no_frames.json",
                           "../outside.json", "/tmp/abs.json", "deep.json"};
    for (const char* name : names) {
        log_.clear();
        EXPECT_FALSE(frames().loadSheet(name)) << name;
        EXPECT_EQ(errors(), 1u) << name;
        EXPECT_EQ(frames().loadCount(name), 0u) << name;
    }
    EXPECT_EQ(frames().count(), 0u);
}

TEST_F(TexturesTest, EntriesWithoutAUsableRectAreSkipped) {
    writePng("mixed.png", 64, 64);
    // One good entry among four bad ones: too few numbers, a string for the rect, a number in
    // place of the entry, and a negative width. Each bad entry costs one error line, but the sheet
    // still loads.
    writeAsset("mixed.json", R"({"texture": "mixed.png", "frames": {
        "ok.png": {"rect": [1, 2, 3, 4]},
        "three.png": {"rect": [1, 2, 3]},
        "words.png": {"rect": "0 0 8 8"},
        "number.png": 5,
        "negative.png": {"rect": [0, 0, -1, 2]}}})");
    ASSERT_TRUE(frames().loadSheet("mixed.json"));
    EXPECT_EQ(frames().count(), 1u);
    ASSERT_NE(frames().find("ok.png"), nullptr);
    EXPECT_EQ(frames().find("ok.png")->pixelRect(), Rect(1, 2, 3, 4));
    EXPECT_EQ(errors(), 4u);
    EXPECT_TRUE(log_.contains("number.png"));
}
