#pragma once
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/lumen.h"
#include "support/LogCapture.h"
#include "support/TempDir.h"

// A fresh engine per test: temp asset and writable folders with search
// paths, a 320x480 frame with the game's design size, a manual clock at a
// fixed date, a fixed time zone and seed, and captured log lines.
class EngineTest : public ::testing::Test {
protected:
    // 2026-03-01 12:00:00 in the fixed zone (UTC+8).
    static constexpr int64_t kStartEpoch = 1772337600;
    static constexpr const char* kTimeZone = "CST-8";

    void SetUp() override;
    void TearDown() override;

    lumen::Engine& engine() { return *engine_; }
    lumen::ManualClock& clock() { return *engine_->manualClock(); }
    void advance(double seconds) { engine_->advance(seconds); }
    void stepFrames(int n, double frame = 1.0 / 60);
    void setNow(int64_t epoch) { clock().setNow(epoch); }

    // Files under the two folders.
    std::string writeAsset(const std::string& name, const std::string& bytes);
    std::string writeWritable(const std::string& name, const std::string& bytes);
    // A PNG file with a valid header of the given size (under the assets).
    std::string writePng(const std::string& name, int width, int height);
    // A sprite sheet: {"texture": texture, "frames": {name: {"rect": [x, y, w, h]}}}
    // plus its PNG. `frames` is a list of (name, w, h) laid side by side.
    struct FrameSpec {
        std::string name;
        int width;
        int height;
    };
    std::string writeSheet(const std::string& sheet, const std::string& texture,
                           const std::vector<FrameSpec>& frames);
    static std::string pngBytes(int width, int height);

    // A scene on the stage to put nodes under.
    lumen::Scene* scene();

    TempDir root_;
    std::string assets_;
    std::string writable_;
    LogCapture log_;

private:
    std::unique_ptr<lumen::Engine> engine_;
};
