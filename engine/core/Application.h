#pragma once

namespace lumen {

// The game's application object: launch, and the two callbacks when the
// app goes to the background and comes back.
class Application {
public:
    virtual ~Application() = default;

    virtual bool onLaunch() = 0;
    virtual void onEnterBackground() {}
    virtual void onEnterForeground() {}

    // Launches once; later calls return the first result.
    bool run();
    bool launched() const { return launched_; }

private:
    bool launched_ = false;
    bool result_ = false;
};

}  // namespace lumen
