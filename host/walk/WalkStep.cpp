#include "host/walk/WalkStep.h"

#include <algorithm>
#include <utility>

#include "MainScene.h"
#include "engine/base/RefPtr.h"
#include "engine/core/Engine.h"
#include "engine/scene/Scene.h"
#include "engine/ui/Button.h"
#include "engine/ui/EditBox.h"

namespace {

constexpr int kFinger = 1;
constexpr int kSwipeMoves = 5;

// The first node under `root`, depth first, that shows and satisfies `match`.
template <class Match>
lumen::Node* findShowing(lumen::Node* root, const Match& match) {
    if (root == nullptr || !root->visible()) return nullptr;
    if (match(root)) return root;
    for (lumen::Node* child : root->children()) {
        if (lumen::Node* hit = findShowing(child, match)) return hit;
    }
    return nullptr;
}

bool namedSo(lumen::Node* node, const std::string& name) {
    if (node->layoutName() == name || node->layoutId() == name) return true;
    auto* button = dynamic_cast<lumen::Button*>(node);
    if (button == nullptr) return false;
    std::vector<std::string> handlers = button->handlerNames();
    return std::find(handlers.begin(), handlers.end(), name) != handlers.end();
}

lumen::Point centreOf(const lumen::Node* node) {
    lumen::Rect box = node->worldBounds();
    return lumen::Point(box.origin.x + box.size.width / 2, box.origin.y + box.size.height / 2);
}

lumen::Point onScreen(lumen::Engine& engine, lumen::Point fraction) {
    lumen::Size size = engine.view().visibleSize();
    lumen::Point origin = engine.view().visibleOrigin();
    return lumen::Point(origin.x + size.width * fraction.x, origin.y + size.height * fraction.y);
}

}  // namespace

WalkStep WalkStep::press(std::string name, std::string control) {
    WalkStep step(Kind::Press, std::move(name));
    step.control_ = std::move(control);
    return step;
}

WalkStep WalkStep::swipe(std::string name, lumen::Point from, lumen::Point to) {
    WalkStep step(Kind::Swipe, std::move(name));
    step.from_ = from;
    step.to_ = to;
    return step;
}

WalkStep WalkStep::type(std::string name, std::string text) {
    WalkStep step(Kind::Type, std::move(name));
    step.control_ = std::move(text);
    return step;
}

WalkStep WalkStep::screen(std::string name, std::string screen) {
    WalkStep step(Kind::Screen, std::move(name));
    step.screen_ = std::move(screen);
    return step;
}

WalkStep& WalkStep::on(std::string screen) {
    screen_ = std::move(screen);
    return *this;
}

WalkStep& WalkStep::within(std::string kind) {
    within_ = std::move(kind);
    return *this;
}

WalkStep& WalkStep::skipWhen(std::vector<std::string> screens) {
    skipScreens_ = std::move(screens);
    return *this;
}

WalkStep& WalkStep::limit(double seconds) {
    limit_ = seconds;
    return *this;
}

std::string WalkStep::currentScreen() {
    MainScene* root = MainScene::shareScene();
    lumen::Layer* current = root != nullptr ? root->getCurrLayer() : nullptr;
    return current != nullptr ? current->kindName() : std::string();
}

WalkStep::Outcome WalkStep::attempt(lumen::Engine& engine) const {
    const std::string shown = currentScreen();
    if (std::find(skipScreens_.begin(), skipScreens_.end(), shown) != skipScreens_.end()) return Outcome::Skipped;
    if (!screen_.empty() && shown != screen_) return Outcome::Waiting;
    lumen::Node* root = scope(engine);
    return root != nullptr && act(engine, root) ? Outcome::Done : Outcome::Waiting;
}

lumen::Node* WalkStep::scope(lumen::Engine& engine) const {
    lumen::Node* scene = engine.director().runningScene();
    if (within_.empty()) return scene;
    return findShowing(scene, [this](lumen::Node* node) { return node->kindName() == within_; });
}

bool WalkStep::act(lumen::Engine& engine, lumen::Node* root) const {
    lumen::TouchDispatcher& touches = engine.touches();
    switch (kind_) {
        case Kind::Press: {
            lumen::RefPtr<lumen::Node> button = findShowing(root, [this](lumen::Node* node) {
                return dynamic_cast<lumen::Button*>(node) != nullptr && namedSo(node, control_);
            });
            if (!button) return false;
            // A real touch where the button stands: when a layer over it
            // takes the touch, or the button is disabled, the step tries
            // again at the next frame.
            lumen::Point at = centreOf(button.get());
            std::vector<lumen::Ref*> claimed = touches.touchBegan(kFinger, at);
            touches.touchEnded(kFinger, at);
            return std::find(claimed.begin(), claimed.end(), static_cast<lumen::Ref*>(button.get())) != claimed.end();
        }
        case Kind::Swipe: {
            lumen::Point from = onScreen(engine, from_);
            lumen::Point to = onScreen(engine, to_);
            touches.touchBegan(kFinger, from);
            for (int i = 1; i <= kSwipeMoves; ++i) {
                float t = static_cast<float>(i) / kSwipeMoves;
                touches.touchMoved(kFinger, lumen::Point(from.x + (to.x - from.x) * t, from.y + (to.y - from.y) * t));
            }
            touches.touchEnded(kFinger, to);
            return true;
        }
        case Kind::Type: {
            auto* box = static_cast<lumen::EditBox*>(
                findShowing(root, [](lumen::Node* node) { return dynamic_cast<lumen::EditBox*>(node) != nullptr; }));
            if (box == nullptr) return false;
            // What the box held is replaced, as a player clears it first.
            box->beginEdit();
            box->setText(std::string());
            box->type(control_);
            box->endEdit();
            return true;
        }
        case Kind::Screen: return true;
    }
    return false;
}
