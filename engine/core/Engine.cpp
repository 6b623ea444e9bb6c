/*
 * Owns the engine's subsystems and drives them one frame at a time. step and advance turn seconds
 * into whole microseconds and end in stepMicros, which does the work of a frame. The constructor
 * publishes the instance in g_current and the destructor clears it; the static current and
 * onEngineThread read it, and the subsystems use the latter to check their caller's thread. forget
 * takes an object out of the subsystems that hold plain pointers to it.
 */
#include "engine/core/Engine.h"

#include <atomic>
#include <cmath>

#include "engine/base/Guard.h"
#include "engine/platform/SystemClock.h"

namespace lumen {

namespace {
// Read by other threads that post work (the host's sign-in, services).
std::atomic<Engine*> g_current{nullptr};
}  // namespace

Engine::Engine(std::shared_ptr<Clock> clock)
    : userDefaults_(files_), host_(std::make_shared<NullHost>()), director_(new Director()) {
    if (!clock) {
        clock = std::make_shared<ManualClock>(SystemClock().wallTime().seconds);
    }
    clock_ = std::move(clock);
    // Stays null when the given clock is of another kind; stepMicros then leaves that clock alone
    // and only adds to elapsed_.
    manual_ = dynamic_cast<ManualClock*>(clock_.get());
    thread_ = std::this_thread::get_id();
    static std::atomic<uint64_t> serials{0};
    serial_ = ++serials;
    LM_CHECK(g_current == nullptr);
    g_current = this;
    director_->setView(&view_);
}

Engine::~Engine() {
    // Work still queued runs now, while the director and the services exist, instead of being
    // dropped with the queue.
    queue_.drain();
    pool_.drain();
    // The director's scene goes first, while the services it uses still exist.
    director_.reset();
    pool_.drain();
    g_current = nullptr;
}

Engine* Engine::current() { return g_current; }

void Engine::setHost(std::shared_ptr<Host> host) { host_ = host ? std::move(host) : std::make_shared<NullHost>(); }

bool Engine::onEngineThread() {
    Engine* engine = g_current;
    return engine != nullptr && engine->isEngineThread();
}

void Engine::step(double seconds) { stepMicros(seconds <= 0 ? 0 : static_cast<int64_t>(std::llround(seconds * 1e6))); }

void Engine::stepMicros(int64_t micros) {
    LM_GUARD(isEngineThread());
    if (micros < 0) micros = 0;
    if (manual_ != nullptr) manual_->advanceMicros(micros);
    elapsed_ += micros;
    ++frameCount_;
    queue_.drain();
    // While the director is not animating, timers and actions stand still, but the clock,
    // elapsed_, frameCount_ and the queue go on.
    if (director_->animating()) {
        scheduler_.update(micros);
        actions_.update(micros);
    }
    pool_.drain();
}

void Engine::advance(double seconds, double frame) {
    int64_t total = seconds <= 0 ? 0 : static_cast<int64_t>(std::llround(seconds * 1e6));
    int64_t frameUs = frame <= 0 ? total : static_cast<int64_t>(std::llround(frame * 1e6));
    if (total == 0 || frameUs <= 0) {
        stepMicros(0);
        return;
    }
    // Frames end at round(k * total / n), so the total is exact.
    int64_t n = (total + frameUs - 1) / frameUs;
    // A total of 50000 with frames of 16667 gives n = 3 and ends at 16667, 33333 and 50000, so the
    // steps last 16667, 16666 and 16667.
    int64_t done = 0;
    for (int64_t k = 1; k <= n; ++k) {
        int64_t end = (total * k + n / 2) / n;
        stepMicros(end - done);
        done = end;
    }
}

void Engine::forget(Ref* obj, uint8_t links) {
    // Each bit is the one a subsystem passes to markLinked on registration, so the others are not
    // searched. Touches and keypad share kTouch.
    if (links & Ref::kScheduled) scheduler_.cancelAll(obj);
    if (links & Ref::kObserving) notifications_.removeAllObservers(obj);
    if (links & Ref::kActing) actions_.forget(obj);
    if (links & Ref::kTouch) {
        touches_.forget(obj);
        keypad_.remove(obj);
    }
}

}  // namespace lumen
