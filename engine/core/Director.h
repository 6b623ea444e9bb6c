#pragma once
#include <functional>

#include "engine/base/Geometry.h"
#include "engine/base/RefPtr.h"

namespace lumen {

class Scene;
class View;

// Runs the one scene and holds the display settings of the frame loop.
class Director {
public:
    Director();
    ~Director();

    void setView(View* view) { view_ = view; }
    View* view() const { return view_; }

    float contentScale() const { return contentScale_; }
    void setContentScale(float scale) { contentScale_ = scale; }
    double animationInterval() const { return animationInterval_; }
    void setAnimationInterval(double seconds) { animationInterval_ = seconds; }
    bool showStats() const { return showStats_; }
    void setShowStats(bool on) { showStats_ = on; }

    // While stopped, a frame step runs only the engine-thread queue.
    void stopAnimation() { animating_ = false; }
    void startAnimation() { animating_ = true; }
    bool animating() const { return animating_; }

    // Runs the first scene; a second call is refused.
    bool run(Scene* scene);
    Scene* runningScene() const { return scene_.get(); }

    // Ends the program through the host.
    void end();

    // Window (= visible) size in design points; 0 x 0 before a view is set.
    Size winSize() const;
    Size visibleSize() const { return winSize(); }
    Point visibleOrigin() const;

private:
    View* view_ = nullptr;
    RefPtr<Scene> scene_;
    float contentScale_ = 1.0f;
    double animationInterval_ = 1.0 / 60;
    bool showStats_ = false;
    bool animating_ = true;
};

}  // namespace lumen
