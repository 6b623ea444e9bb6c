#include "support/EngineTest.h"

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
