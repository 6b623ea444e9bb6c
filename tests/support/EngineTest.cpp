/*
 * Builds and tears down the engine around each test, and drives it through simulated touches,
 * frames and files. SetUp prepares the folders and then the engine; TearDown and restartEngine
 * share one ending, which drains the pool, resets the singletons and only then frees the engine.
 * Touches go in through the dispatcher and time moves by stepping frames, so a test reaches
 * handlers the way input does. The folders, host and log belong to the fixture and outlast an
 * engine, which is what lets a restarted one find the same files.
 */
#include "support/EngineTest.h"

#include <algorithm>
#include <cstdint>

#include "ServiceBaseLib/CServiceBase.h"
#include "Util/Singletons.h"
#include "support/RunsThreads.h"

namespace {
// Looks through service ids 0 to 3; an id with no service counts as not started.
bool anyServiceStarted() {
    for (int id = 0; id < 4; ++id) {
        CServiceBase* service = CServiceBase::Find(id);
        if (service != nullptr && service->IsStarted()) return true;
    }
    return false;
}
}  // namespace

void EngineTest::SetUp() {
    lumen::setTimeZone(kTimeZone);
    assets_ = root_.path() + "/assets/";
    writable_ = root_.path() + "/writable/";
    // Both folders are made before makeEngine points the file layer at them.
    TempDir::makeDirs(assets_);
    TempDir::makeDirs(writable_);
    makeEngine(kStartEpoch);
}

// Shared by SetUp and restartEngine, so a restart also seeds the random generator with 1 again:
// the sequence starts over, while the clock carries on from `epoch`.
void EngineTest::makeEngine(int64_t epoch) {
    engine_ = std::make_unique<lumen::Engine>(std::make_shared<lumen::ManualClock>(epoch));
    engine_->files().setAssetRoot(assets_);
    engine_->files().setWritablePath(writable_);
    engine_->files().setSearchPaths({});
    engine_->view().setFrameSize(lumen::Size(320, 480));
    engine_->view().setDesignResolution(lumen::Size(320, 480), lumen::View::Policy::FixedWidth);
    engine_->random().seed48(1);
    engine_->setHost(host_);
}

void EngineTest::restartEngine() {
    // Read before endEngine, which destroys the engine and its clock.
    const int64_t now = engine_->clock().deviceSeconds();
    endEngine(false);  // the log is checked once, at the end of the test
    makeEngine(now);
}

void EngineTest::TearDown() { endEngine(true); }

void EngineTest::endEngine(bool checkLog) {
    // Asked before the reset, while the services the test started can still be found.
    if (anyServiceStarted()) RunsThreads::expectActive("the game's network");
    // What the test let go goes first, while the singletons it may leave
    // (an endpoint leaving the socket manager) still exist; the resets run
    // while the engine exists, as releasing a singleton may autorelease.
    engine_->drainPool();
    Singletons::resetAll();
    if (checkLog) {
        for (const std::string& fault : log_.checkFaults()) ADD_FAILURE() << fault;
    }
    engine_.reset();
    // Destroying the engine frees the objects it still holds, and their destructors may call a
    // singleton and so create it anew. The second reset keeps that from leaking into the next
    // test.
    if (anyServiceStarted()) {
        ADD_FAILURE() << "an object freed with the engine built the network again after the reset";
        Singletons::resetAll();
    }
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
    // Made on first use, so a test that never asks has no scene from here; after a restart the new
    // engine gets its own.
    if (engine_->director().runningScene() == nullptr) engine_->director().run(lumen::Scene::create());
    return engine_->director().runningScene();
}

std::string EngineTest::pngBytes(int width, int height) {
    // Signature, then an IHDR chunk (length 13) with big-endian width and
    // height; the rest of the file does not matter to the engine.
    std::string bytes("\x89PNG\r\n\x1a\n", 8);
    // Highest byte first: 13 becomes 00 00 00 0D, and a width of 320 becomes 00 00 01 40.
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
    // Frames "a" 10x20 and "b" 30x5 get the rects [0, 0, 10, 20] and [10, 0, 30, 5] in a 40x20
    // PNG: widths add up, the tallest sets the height. With no frames the PNG is 1x1. Names go
    // into the JSON unescaped, so they must hold no quotes or backslashes.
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

std::string EngineTest::writeLayout(const std::string& name, const std::string& json) {
    return writeAsset(name + ".ccbi", json);
}

std::string EngineTest::writeTable(const std::string& name, const std::string& json) {
    std::string path = writeAsset(name, json);
    // As the game replaces a table: the file layer hears of it, so the next
    // lookup reads it (a write behind its back shows only a frame later).
    engine_->files().purgeCache();
    return path;
}

lumen::Node* EngineTest::putOnStage(lumen::Node* node, lumen::Node* parent, int z) {
    if (node == nullptr) return nullptr;
    (parent != nullptr ? parent : scene())->addChild(node, z);
    return node;
}

// Depth first, the root itself included: of several nodes with the name, the first in child order
// wins, and a whole branch is searched before the next sibling.
lumen::Node* EngineTest::findMember(lumen::Node* root, const std::string& name) {
    if (root == nullptr) return nullptr;
    if (root->layoutName() == name || root->layoutId() == name) return root;
    for (lumen::Node* child : root->children()) {
        if (lumen::Node* hit = findMember(child, name)) return hit;
    }
    return nullptr;
}

lumen::Node* EngineTest::findByTagPath(lumen::Node* root, std::initializer_list<int> tags) {
    lumen::Node* node = root;
    for (int tag : tags) {
        // A null node part way ends the walk; with no tags the root itself comes back.
        if (node == nullptr) return nullptr;
        node = node->childByTag(tag);
    }
    return node;
}

lumen::Button* EngineTest::findButton(lumen::Node* root, const std::string& handler) {
    if (root == nullptr) return nullptr;
    if (auto* button = dynamic_cast<lumen::Button*>(root)) {
        for (const auto& name : button->handlerNames()) {
            if (name == handler) return button;
        }
    }
    for (lumen::Node* child : root->children()) {
        if (lumen::Button* hit = findButton(child, handler)) return hit;
    }
    return nullptr;
}

bool EngineTest::press(lumen::Node* root, const std::string& handler) {
    lumen::Button* button = findButton(root, handler);
    if (button == nullptr) {
        ADD_FAILURE() << "no button with the handler " << handler;
        return false;
    }
    lumen::Rect box = button->worldBounds();
    lumen::Point centre(box.origin.x + box.size.width / 2, box.origin.y + box.size.height / 2);
    // The handler may take the button off the stage, so this reference keeps it alive until its
    // pointer is compared below. Touch id 99 stays apart from the default id 1, which a test may
    // be holding down.
    lumen::RefPtr<lumen::Button> keep = button;
    auto claimed = touchBegin(centre, 99);
    touchEnd(centre, 99);
    return std::find(claimed.begin(), claimed.end(), static_cast<lumen::Ref*>(button)) != claimed.end();
}

bool EngineTest::fire(lumen::Node* root, const std::string& handler, unsigned event) {
    lumen::Button* button = findButton(root, handler);
    // Unlike press, a missing button adds no test failure here; the caller has to check the
    // result.
    if (button == nullptr) return false;
    button->fire(event);
    return true;
}

std::vector<lumen::Ref*> EngineTest::tap(lumen::Point p) {
    auto claimed = touchBegin(p);
    touchEnd(p);
    return claimed;
}

std::vector<lumen::Ref*> EngineTest::drag(lumen::Point from, lumen::Point to, int steps) {
    auto claimed = touchBegin(from);
    for (int i = 1; i <= steps; ++i) {
        // From x 0 to 100 in 5 steps the moves land on 20, 40, 60, 80 and 100, so the last one is
        // already at `to`. With 0 steps there are no moves, only the lift at `to`.
        float t = static_cast<float>(i) / static_cast<float>(steps);
        touchMove(lumen::Point(from.x + (to.x - from.x) * t, from.y + (to.y - from.y) * t));
    }
    touchEnd(to);
    return claimed;
}

bool EngineTest::runUntil(const std::function<bool()>& done, double timeout) {
    int64_t limit = engine().elapsedMicros() + static_cast<int64_t>(timeout * 1e6);
    // The condition is tested before the limit, so one that already holds costs no frame, and one
    // met by the last frame still counts. The limit is on the engine's elapsed time, not the wall
    // clock.
    while (!done()) {
        if (engine().elapsedMicros() >= limit) return false;
        engine().step(1.0 / 60);
    }
    return true;
}

void EngineTest::finishTimelines(lumen::Node* root) {
    if (root == nullptr) return;
    lumen::RefPtr<lumen::Node> keep = root;
    // Copied before the timelines finish, as their callbacks may change the child list during the
    // walk. A node's own timelines end before those of its children, and a child added meanwhile
    // is not visited.
    std::vector<lumen::Node*> children = root->children();
    if (auto* owner = dynamic_cast<lumen::LayoutOwner*>(root)) {
        if (lumen::Timelines* timelines = owner->ownTimelines()) timelines->finishRunning();
    }
    for (lumen::Node* child : children) finishTimelines(child);
}

std::vector<lumen::TableViewCell*> EngineTest::liveCells(lumen::TableView* table) {
    return table != nullptr ? table->liveCells() : std::vector<lumen::TableViewCell*>();
}

lumen::Node* EngineTest::cellRow(lumen::TableView* table, size_t index, int tag) {
    lumen::TableViewCell* cell = table != nullptr ? table->liveCell(index) : nullptr;
    return cell != nullptr ? cell->childByTag(tag) : nullptr;
}

size_t EngineTest::editBoxType(lumen::EditBox* box, const std::string& text) {
    if (box == nullptr) return 0;
    box->beginEdit();
    // Typing happens between beginEdit and endEdit, and the count is kept from before the edit
    // ends.
    size_t taken = box->type(text);
    box->endEdit();
    return taken;
}

// With no node given this dumps the running scene, creating an empty one if there is none.
std::string EngineTest::dump(lumen::Node* node) { return lumen::dumpTree(node != nullptr ? node : scene()); }
