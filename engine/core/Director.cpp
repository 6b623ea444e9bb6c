/*
 * Holds the one running scene from run until destruction, and answers size queries from the view,
 * or with zeros when none is set.
 */
#include "engine/core/Director.h"

#include "engine/base/Guard.h"
#include "engine/core/Engine.h"
#include "engine/core/View.h"
#include "engine/scene/Scene.h"

namespace lumen {

Director::Director() = default;

Director::~Director() {
    // A scene still on stage exits and cleans up while scene_ keeps it alive.
    if (scene_ && scene_->onStage()) {
        scene_->onExit();
        scene_->cleanup();
    }
}

bool Director::run(Scene* scene) {
    LM_GUARD(scene != nullptr, false);
    LM_GUARD(!scene_, false);
    // Stored before entering, so code run by the entering scene can find it through
    // runningScene().
    scene_ = scene;
    scene->enterAsRoot();
    return true;
}

void Director::end() {
    logDebug("director end");
    if (Engine* engine = Engine::current()) engine->host().exit();
}

Size Director::winSize() const { return view_ != nullptr ? view_->visibleSize() : Size(); }

Point Director::visibleOrigin() const { return view_ != nullptr ? view_->visibleOrigin() : Point(); }

}  // namespace lumen
