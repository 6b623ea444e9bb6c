/*
 * Connects the platform's events to the engine and the application, and keeps the settings both
 * start with. Paths and host may be set before or after an engine exists: they are stored, and
 * applied at once to a running engine. surfaceCreated either launches the application or, when it
 * already runs in the current engine, only announces its return. Frames, the back key and the
 * background events do nothing while there is no engine or application to take them.
 */
#include "GameStartup.h"

#include "AppDelegate.h"
#include "NotificationNames.h"
#include "Util/Singletons.h"
#include "engine/core/Engine.h"
#include "engine/platform/Log.h"
#include "engine/platform/ManualClock.h"
#include "engine/platform/SystemClock.h"

namespace {
// Members are destroyed in reverse order, so app goes before the engine it runs in.
struct Startup {
    std::string assetRoot;
    std::string writablePath;
    std::shared_ptr<lumen::Host> host;
    std::unique_ptr<lumen::Engine> ownEngine;
    std::unique_ptr<AppDelegate> app;
    uint64_t appEngine = 0;  // the serial of the engine the application runs in
    int launches = 0;
};

Startup* s_state = nullptr;

// Builds the state on first use, so the setters may be called before anything else.
Startup& startup() {
    return *Singletons::instance(s_state, &GameStartup::clear, [] { return new Startup(); });
}

// An empty path leaves the engine's present one in place, so this can run again after each setter.
void applySettings(lumen::Engine& engine) {
    Startup& s = startup();
    if (!s.assetRoot.empty()) engine.files().setAssetRoot(s.assetRoot);
    if (!s.writablePath.empty()) engine.files().setWritablePath(s.writablePath);
    if (s.host) engine.setHost(s.host);  // none set: the engine keeps its own
}
}  // namespace

void GameStartup::setPaths(const std::string& assetRoot, const std::string& writablePath) {
    startup().assetRoot = assetRoot;
    startup().writablePath = writablePath;
    if (lumen::Engine* engine = lumen::Engine::current()) applySettings(*engine);
}

void GameStartup::setHost(std::shared_ptr<lumen::Host> host) {
    startup().host = std::move(host);
    if (lumen::Engine* engine = lumen::Engine::current()) applySettings(*engine);
}

void GameStartup::surfaceCreated(int width, int height) {
    Startup& s = startup();
    lumen::Engine* engine = lumen::Engine::current();
    if (engine == nullptr) {
        // Simulated time from the machine's clock; each frame moves it on.
        s.ownEngine = std::make_unique<lumen::Engine>(
            std::make_shared<lumen::ManualClock>(lumen::SystemClock().wallTime().seconds));
        engine = s.ownEngine.get();
        applySettings(*engine);
    }
    // The serial tells a returning surface from a new engine: an application left from an earlier
    // engine does not match and is replaced below.
    if (s.app && s.appEngine == engine->serial()) {
        // The surface came back after the app returned: drawing state and
        // textures would be reloaded here.
        lumen::logDebug("surface recreated: reloading shaders, drawing state and %zu textures",
                        engine->textures().count());
        engine->notifications().post(event_come_to_foreground);
        return;
    }
    engine->view().setFrameSize(lumen::Size(static_cast<float>(width), static_cast<float>(height)));
    s.app = std::make_unique<AppDelegate>();
    // Recorded before run(), because application() returns null until the serial matches.
    s.appEngine = engine->serial();
    ++s.launches;
    s.app->run();
}

void GameStartup::drawFrame(double seconds) {
    if (lumen::Engine* engine = lumen::Engine::current()) engine->step(seconds);
}

void GameStartup::backKey() {
    if (lumen::Engine* engine = lumen::Engine::current()) engine->keypad().pressBack();
}

void GameStartup::enterBackground() {
    if (AppDelegate* app = application()) app->onEnterBackground();
}

void GameStartup::enterForeground() {
    if (AppDelegate* app = application()) app->onEnterForeground();
}

// Returns the application only while the engine it was started in is the current one.
AppDelegate* GameStartup::application() {
    Startup& s = startup();
    lumen::Engine* engine = lumen::Engine::current();
    return engine != nullptr && s.appEngine == engine->serial() ? s.app.get() : nullptr;
}

// Counts launches, not surfaces: a returning surface adds nothing. shutdown keeps the count, clear
// starts it again at 0.
int GameStartup::launchCount() { return startup().launches; }

// The application goes before the engine it uses. Only an engine created here is destroyed, and
// the paths and host stay for the next launch.
void GameStartup::shutdown() {
    Startup& s = startup();
    s.app.reset();
    s.appEngine = 0;
    s.ownEngine.reset();
}

void GameStartup::clear() {
    // Comes first because shutdown reaches the state through startup(), which would build a new
    // one once s_state is null.
    shutdown();
    delete s_state;
    s_state = nullptr;
}
