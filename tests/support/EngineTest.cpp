#include "support/EngineTest.h"

#include <algorithm>
#include <cstdint>

#include "Util/VisibleRect.h"

void EngineTest::SetUp() {
    lumen::setTimeZone(kTimeZone);
    engine_ = std::make_unique<lumen::Engine>(std::make_shared<lumen::ManualClock>(kStartEpoch));
    assets_ = root_.path() + "/assets/";
    writable_ = root_.path() + "/writable/";
    TempDir::makeDirs(assets_);
    TempDir::makeDirs(writable_);
    engine_->files().setAssetRoot(assets_);
    engine_->files().setWritablePath(writable_);
    engine_->files().setSearchPaths({});
    engine_->view().setFrameSize(lumen::Size(320, 480));
    engine_->view().setDesignResolution(lumen::Size(320, 480), lumen::View::Policy::FixedWidth);
    engine_->random().seed48(1);
    VisibleRect::reset();
}

void EngineTest::TearDown() {
    engine_.reset();
    VisibleRect::reset();
}

void EngineTest::stepFrames(int n, double frame) {
    for (int i = 0; i < n; ++i) engine_->step(frame);
}

std::string EngineTest::writeAsset(const std::string& name, const std::string& bytes) {
    return TempDir::writeFile(assets_ + name, bytes);
}

std::string EngineTest::writeWritable(const std::string& name, const std::string& bytes) {
    return TempDir::writeFile(writable_ + name, bytes);
}

lumen::Scene* EngineTest::scene() {
    if (engine_->director().runningScene() == nullptr) engine_->director().run(lumen::Scene::create());
    return engine_->director().runningScene();
}

std::string EngineTest::pngBytes(int width, int height) {
    // Signature, then an IHDR chunk (length 13) with big-endian width and
    // height; the rest of the file does not matter to the engine.
    std::string bytes("\x89PNG\r\n\x1a\n", 8);
    auto be32 = [&bytes](uint32_t v) {
        for (int shift = 24; shift >= 0; shift -= 8) bytes.push_back(static_cast<char>((v >> shift) & 0xFF));
    };
    be32(13);
    bytes += "IHDR";
    be32(static_cast<uint32_t>(width));
    be32(static_cast<uint32_t>(height));
    bytes += std::string("\x08\x06\x00\x00\x00", 5);
    be32(0);  // CRC, not checked
    return bytes;
}

std::string EngineTest::writePng(const std::string& name, int width, int height) {
    return writeAsset(name, pngBytes(width, height));
}

std::string EngineTest::writeSheet(const std::string& sheet, const std::string& texture,
                                   const std::vector<FrameSpec>& frames) {
    std::string json = "{\"texture\": \"" + texture + "\", \"frames\": {";
    int x = 0;
    int height = 1;
    for (size_t i = 0; i < frames.size(); ++i) {
        const auto& f = frames[i];
        json += (i ? ", " : "") + std::string("\"") + f.name + "\": {\"rect\": [" + std::to_string(x) + ", 0, " +
                std::to_string(f.width) + ", " + std::to_string(f.height) + "]}";
        x += f.width;
        height = std::max(height, f.height);
    }
    json += "}}";
    writePng(texture, std::max(x, 1), height);
    return writeAsset(sheet, json);
}
