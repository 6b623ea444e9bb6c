#pragma once
#include <cstdint>
#include <functional>
#include <memory>
#include <thread>

#include "engine/actions/ActionManager.h"
#include "engine/base/AutoreleasePool.h"
#include "engine/core/Director.h"
#include "engine/core/NotificationCenter.h"
#include "engine/core/Scheduler.h"
#include "engine/core/ThreadQueue.h"
#include "engine/core/View.h"
#include "engine/input/Keypad.h"
#include "engine/input/TouchDispatcher.h"
#include "engine/platform/Audio.h"
#include "engine/platform/Files.h"
#include "engine/platform/Host.h"
#include "engine/platform/ManualClock.h"
#include "engine/platform/Random.h"
#include "engine/platform/UserDefaults.h"
#include "engine/render/FrameCache.h"
#include "engine/render/TextureCache.h"

namespace lumen {

class Ref;

// The engine: one per process at a time (tests make a fresh one per test).
// The thread that creates it is the engine thread; scene, scheduler and
// notification calls belong to that thread.
//
// A frame step runs, in order: the engine-thread queue, the scheduler, the
// actions, then the autorelease pool drain. Time is counted in integer
// microseconds.
class Engine {
public:
    // With no clock given, a manual clock starting at the machine's time.
    explicit Engine(std::shared_ptr<Clock> clock = nullptr);
    ~Engine();
    Engine(const Engine&) = delete;
    Engine& operator=(const Engine&) = delete;

    static Engine* current();
    // A number of its own for each engine made in this process.
    uint64_t serial() const { return serial_; }
    static bool onEngineThread();

    Director& director() { return *director_; }
    View& view() { return view_; }
    Scheduler& scheduler() { return scheduler_; }
    ActionManager& actions() { return actions_; }
    NotificationCenter& notifications() { return notifications_; }
    TouchDispatcher& touches() { return touches_; }
    Keypad& keypad() { return keypad_; }
    TextureCache& textures() { return textures_; }
    FrameCache& frames() { return frames_; }
    // The app's host (the activity on the phone); a logging stand-in until
    // one is installed.
    Host& host() { return *host_; }
    void setHost(std::shared_ptr<Host> host);
    Files& files() { return files_; }
    UserDefaults& userDefaults() { return userDefaults_; }
    Audio& audio() { return audio_; }
    Random& random() { return random_; }
    AutoreleasePool& pool() { return pool_; }
    const Clock& clock() const { return *clock_; }
    ManualClock* manualClock() const { return manual_; }

    void step(double seconds);
    void stepMicros(int64_t micros);
    // Runs frames of `frame` seconds until `seconds` have passed exactly.
    void advance(double seconds, double frame = 1.0 / 60);
    int64_t elapsedMicros() const { return elapsed_; }
    uint64_t frameCount() const { return frameCount_; }

    void runOnEngineThread(std::function<void()> fn) { queue_.post(std::move(fn)); }
    bool isEngineThread() const { return std::this_thread::get_id() == thread_; }
    void drainPool() { pool_.drain(); }

    // Drops the timers, observers and actions of an object being destroyed.
    void forget(Ref* obj, uint8_t links);

private:
    std::shared_ptr<Clock> clock_;
    uint64_t serial_ = 0;
    ManualClock* manual_ = nullptr;
    std::thread::id thread_;
    AutoreleasePool pool_;
    Files files_;
    UserDefaults userDefaults_;
    Audio audio_;
    Random random_;
    ThreadQueue queue_;
    Scheduler scheduler_;
    ActionManager actions_;
    NotificationCenter notifications_;
    TouchDispatcher touches_;
    Keypad keypad_;
    TextureCache textures_;
    FrameCache frames_;
    std::shared_ptr<Host> host_;
    View view_;
    std::unique_ptr<Director> director_;
    int64_t elapsed_ = 0;
    uint64_t frameCount_ = 0;
};

}  // namespace lumen
