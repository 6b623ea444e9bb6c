#pragma once
#include <gtest/gtest.h>

#include <functional>
#include <initializer_list>
#include <memory>
#include <string>
#include <vector>

#include "ControllScene/GuideTags.h"
#include "engine/lumen.h"
#include "support/LogCapture.h"
#include "support/RecordingHost.h"
#include "support/TempDir.h"

// A fresh engine per test: temp asset and writable folders with search
// paths, a 320x480 frame with the game's design size, a manual clock at a
// fixed date, a fixed time zone and seed, and captured log lines. At the
// end every process-wide singleton is reset, so tests hold in any order in
// one process.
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
    // The process ends and starts again: every singleton goes, then a new
    // engine on the same folders and host, its clock where the old one was.
    // What was not flushed to the user defaults is lost.
    void restartEngine();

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
    std::string writeSheet(const std::string& sheet, const std::string& texture, const std::vector<FrameSpec>& frames);
    static std::string pngBytes(int width, int height);

    // A scene on the stage to put nodes under.
    lumen::Scene* scene();

    // --- layout files and tables (under the assets)
    std::string writeLayout(const std::string& name, const std::string& json);  // "<name>.ccbi"
    // A table replaced as the game replaces one (the file layer is told), so
    // the next lookup reads it.
    std::string writeTable(const std::string& name, const std::string& json);

    // --- building screens and putting them on the stage, as the game does
    template <class T>
    T* buildScreen(const std::string& file, const std::string& className) {
        return T::createCCBNodeAndAnmitionmanage(file, className);
    }
    template <class T>
    T* buildScreen(const std::string& name) {
        return buildScreen<T>(name, name);
    }
    // Adds the node (to the scene by default), so onEnter, touch handlers
    // and observers run as in the game.
    lumen::Node* putOnStage(lumen::Node* node, lumen::Node* parent = nullptr, int z = 0);

    // --- lookups in a tree
    // The node the layout named so (its member name or its timeline id).
    static lumen::Node* findMember(lumen::Node* root, const std::string& name);
    // Child by tag, then its child by tag, and so on.
    static lumen::Node* findByTagPath(lumen::Node* root, std::initializer_list<int> tags);
    template <class T>
    static T* findFirst(lumen::Node* root) {
        if (root == nullptr) return nullptr;
        if (auto* hit = dynamic_cast<T*>(root)) return hit;
        for (lumen::Node* child : root->children()) {
            if (T* hit = findFirst<T>(child)) return hit;
        }
        return nullptr;
    }
    // The first button whose handler has that name.
    static lumen::Button* findButton(lumen::Node* root, const std::string& handler);

    // --- pressing and touching
    // Presses the button bound to the handler with a real touch at its
    // world centre (so swallowing, visibility and enabled state count);
    // true when the button took the touch.
    bool press(lumen::Node* root, const std::string& handler);
    // Calls the button's handlers directly, as the guide does.
    bool fire(lumen::Node* root, const std::string& handler, unsigned event = lumen::kUpInside);
    size_t pressBackKey() { return engine().keypad().pressBack(); }
    std::vector<lumen::Ref*> touchBegin(lumen::Point p, int id = 1) { return engine().touches().touchBegan(id, p); }
    std::vector<lumen::Ref*> touchMove(lumen::Point p, int id = 1) { return engine().touches().touchMoved(id, p); }
    std::vector<lumen::Ref*> touchEnd(lumen::Point p, int id = 1) { return engine().touches().touchEnded(id, p); }
    std::vector<lumen::Ref*> tap(lumen::Point p);
    // Down at `from`, `steps` moves to `to`, up there.
    std::vector<lumen::Ref*> drag(lumen::Point from, lumen::Point to, int steps = 5);

    // --- time
    // Steps frames until the condition holds; false when `timeout` seconds pass first.
    bool runUntil(const std::function<bool()>& done, double timeout = 10.0);
    // Runs every timeline playing in the subtree to its end, once each.
    void finishTimelines(lumen::Node* root);

    // --- tables and edit boxes
    static std::vector<lumen::TableViewCell*> liveCells(lumen::TableView* table);
    void scrollTo(lumen::TableView* table, lumen::Point offset) { table->setOffset(offset); }
    static lumen::Node* cellRow(lumen::TableView* table, size_t index, int tag = kListRowTag);
    // Begins editing, types, ends; returns the characters taken.
    static size_t editBoxType(lumen::EditBox* box, const std::string& text);

    std::string dump(lumen::Node* node = nullptr);

    // The host the engine talks to (installed by the fixture).
    RecordingHost& host() { return *host_; }

    TempDir root_;
    std::string assets_;
    std::string writable_;
    LogCapture log_;

private:
    void makeEngine(int64_t epoch);
    void endEngine(bool checkLog);

    std::shared_ptr<RecordingHost> host_ = std::make_shared<RecordingHost>();
    std::unique_ptr<lumen::Engine> engine_;
};
