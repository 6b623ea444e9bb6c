#include "support/FuzzGame.h"

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>

#include "AppDelegate.h"
#include "Protocol/SocketManager.h"
#include "Util/Singletons.h"
#include "engine/core/Engine.h"
#include "engine/platform/Files.h"
#include "engine/platform/Log.h"
#include "engine/platform/ManualClock.h"
#include "engine/platform/TimeZone.h"
#include "support/TempDir.h"

namespace fuzz {

namespace {

// 2026-03-01 12:00:00 in the fixed zone, the tests' start date.
constexpr int64_t kStartEpoch = 1772337600;
constexpr const char* kTimeZone = "CST-8";

struct Process {
    TempDir root;
    std::string assets = root.path() + "/assets/";
    std::string writable = root.path() + "/writable/";
    // Never freed: the singletons the targets leave hold the engine's
    // objects until the process ends.
    lumen::Engine* engine = nullptr;
    bool game = false;
    unsigned inputs = 0;
};

Process& process() {
    static Process* p = new Process();
    return *p;
}

void stopThreadsAtExit() {
    // Stops the service threads a target started, as the game does when it
    // ends. Only that: the singletons are not reset here, since the statics
    // some of them lean on may already be gone. The process's folders go
    // with it.
    SocketManager::shutdown();
    std::error_code ignored;
    std::filesystem::remove_all(process().root.path(), ignored);
}

lumen::Engine& make(bool game) {
    Process& p = process();
    if (p.engine == nullptr) {
        // FUZZ_LOG=1 keeps the log lines on standard error (reading a reproducer).
        if (std::getenv("FUZZ_LOG") == nullptr) lumen::setLogSink([](const lumen::LogRecord&) {});
        lumen::setTimeZone(kTimeZone);
        TempDir::makeDirs(p.assets);
        TempDir::makeDirs(p.writable);
        p.engine = new lumen::Engine(std::make_shared<lumen::ManualClock>(kStartEpoch));
        p.engine->files().setAssetRoot(p.assets);
        p.engine->files().setWritablePath(p.writable);
        p.engine->files().setSearchPaths({});
        p.engine->view().setFrameSize(lumen::Size(320, 480));
        p.engine->view().setDesignResolution(lumen::Size(320, 480), lumen::View::Policy::FixedWidth);
        p.engine->random().seed48(1);
        std::atexit(stopThreadsAtExit);
    }
    if (game && !p.game) {
        p.game = true;
        p.engine->files().setAssetRoot(GAME_RESOURCES_DIR);
        p.engine->files().setSearchPaths(AppDelegate::searchPathsFor(p.engine->view().frameSize()));
    }
    return *p.engine;
}

}  // namespace

NamedInput splitName(const uint8_t* data, size_t size) {
    std::string all = textOf(data, size);
    size_t end = all.find('\n');
    if (end == std::string::npos) return {all, std::string()};
    return {all.substr(0, end), all.substr(end + 1)};
}

std::string textOf(const uint8_t* data, size_t size) { return std::string(reinterpret_cast<const char*>(data), size); }

lumen::Engine& engine() { return make(false); }

lumen::Engine& gameEngine() { return make(true); }

void writeDownload(const std::string& path, const std::string& bytes) {
    lumen::Files& files = make(false).files();
    // As the resource update unpacks a package: around the file layer (with
    // no sync to the disk on every input), which then forgets what it found.
    const std::filesystem::path full = files.writableFullPath(path);
    std::error_code ignored;
    std::filesystem::create_directories(full.parent_path(), ignored);
    std::ofstream(full, std::ios::binary | std::ios::trunc)
        .write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    files.purgeCache();
}

void removeDownload(const std::string& path) {
    lumen::Files& files = make(false).files();
    std::error_code ignored;
    std::filesystem::remove(files.writableFullPath(path), ignored);
    files.purgeCache();
}

void endInput(unsigned every) {
    Process& p = process();
    if (p.engine == nullptr) return;
    p.engine->drainPool();
    if (++p.inputs % every == 0) {
        Singletons::resetAll();
        p.engine->drainPool();
    }
}

}  // namespace fuzz
