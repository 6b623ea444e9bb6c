/*
 * Implements the scene tree: sorted children, entering and leaving the stage, transforms, and the
 * forwarding of actions, timers and input removal to the engine. Adding a child retains it and,
 * under a running parent, enters it at once; removing it runs onExit, then the optional cleanup,
 * then the release. Callbacks may change the tree, so the enter and exit walks go over a copy of
 * the child list and check each child's parent and running state before calling it.
 */
#include "engine/scene/Node.h"

#include <cxxabi.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <memory>

#include "engine/actions/ActionManager.h"
#include "engine/base/Guard.h"
#include "engine/base/RefGuard.h"
#include "engine/core/Engine.h"

namespace lumen {

namespace {
// One counter serves all parents and never repeats a number in practice, so children with equal z
// always have a definite order: the later arrival sorts last.
uint64_t nextArrival() {
    static uint64_t counter = 0;
    return ++counter;
}
}  // namespace

Node* Node::create() { return make<Node>(); }

Node::~Node() {
    for (Node* child : children_) {
        // Someone else may still retain the child, so its pointer to this dying parent must be
        // cleared before the release.
        child->parent_ = nullptr;
        child->release();
    }
}

uint8_t Node::displayedOpacity() const {
    if (parent_ == nullptr || !parent_->cascadeOpacity_) return opacity_;
    // The division truncates: opacity 128 under a parent that shows 128 gives 16384 / 255 = 64.
    // The recursion stops at the first ancestor whose parent does not cascade.
    return static_cast<uint8_t>(opacity_ * parent_->displayedOpacity() / 255);
}

Color3B Node::displayedColor() const {
    if (parent_ == nullptr || !parent_->cascadeColor_) return color_;
    Color3B p = parent_->displayedColor();
    return Color3B(static_cast<uint8_t>(color_.r * p.r / 255), static_cast<uint8_t>(color_.g * p.g / 255),
                   static_cast<uint8_t>(color_.b * p.b / 255));
}

void Node::insertSorted(Node* child) {
    auto pos = std::upper_bound(children_.begin(), children_.end(), child, [](const Node* a, const Node* b) {
        if (a->z_ != b->z_) return a->z_ < b->z_;
        return a->arrival_ < b->arrival_;
    });
    children_.insert(pos, child);
}

bool Node::addChild(Node* child) {
    // Null is passed on too, so that the guards of the full overload deal with it in one place.
    return child != nullptr ? addChild(child, child->z_, child->tag_) : addChild(child, 0, kNoTag);
}

bool Node::addChild(Node* child, int z) {
    return child != nullptr ? addChild(child, z, child->tag_) : addChild(child, z, kNoTag);
}

bool Node::addChild(Node* child, int z, int tag) {
    LM_GUARD(Engine::onEngineThread(), false);
    LM_GUARD(child != nullptr, false);
    LM_GUARD(child->parent_ == nullptr, false);
    LM_GUARD(child != this, false);
    child->retain();
    child->z_ = z;
    child->tag_ = tag;
    // The z and the arrival number must be in place before insertSorted, which compares both.
    child->arrival_ = nextArrival();
    child->parent_ = this;
    insertSorted(child);
    if (running_) child->enterStage();
    return true;
}

void Node::setZ(int z) {
    if (parent_ != nullptr) {
        parent_->setChildZ(this, z);
    } else {
        z_ = z;
    }
}

void Node::setChildZ(Node* child, int z) {
    LM_GUARD(child != nullptr && child->parent_ == this);
    // The child leaves the list before its z changes, because the binary search in insertSorted
    // relies on the remaining children being in order. Its new arrival number then puts it behind
    // siblings of the same z.
    children_.erase(std::find(children_.begin(), children_.end(), child));
    child->z_ = z;
    child->arrival_ = nextArrival();
    insertSorted(child);
}

Node* Node::childByTag(int tag) const {
    for (Node* child : children_) {
        if (child->tag_ == tag) return child;
    }
    return nullptr;
}

bool Node::removeChild(Node* child, bool cleanup) {
    LM_GUARD(Engine::onEngineThread(), false);
    if (child == nullptr || child->parent_ != this) return false;
    RefGuard keep(child);
    // parent_ is still set during onExit and cleanup, so overrides can reach the parent.
    if (child->running_) child->onExit();
    if (cleanup) child->cleanup();
    // onExit may already have moved the child elsewhere.
    auto found = std::find(children_.begin(), children_.end(), child);
    if (found == children_.end()) return false;
    children_.erase(found);
    child->parent_ = nullptr;
    child->release();
    return true;
}

bool Node::removeByTag(int tag, bool cleanup) {
    Node* child = childByTag(tag);
    return child != nullptr && removeChild(child, cleanup);
}

void Node::detach(bool cleanup) {
    if (parent_ != nullptr) parent_->removeChild(this, cleanup);
}

void Node::clearChildren(bool cleanup) {
    // removeChild erases from children_, which would upset a loop running over that same vector.
    std::vector<Node*> snapshot = children_;
    for (Node* child : snapshot) {
        RefGuard keep(child);
        removeChild(child, cleanup);
    }
}

void Node::enterStage() {
    onEnter();
    // An onEnter override may already have taken the node off the stage; onEnterDone is then
    // skipped.
    if (running_) onEnterDone();
}

void Node::onEnter() {
    running_ = true;
    registerInput();
    std::vector<Node*> snapshot = children_;
    for (Node* child : snapshot) {
        RefGuard keep(child);
        // An earlier sibling's callback may have moved this child, stopped this node, or removed
        // and re-added the child, in which case addChild has already entered it.
        if (child->parent_ == this && running_ && !child->running_) child->onEnter();
    }
}

void Node::onEnterDone() {
    std::vector<Node*> snapshot = children_;
    for (Node* child : snapshot) {
        RefGuard keep(child);
        if (child->parent_ == this && child->running_) child->onEnterDone();
    }
}

void Node::onExit() {
    // Cleared before the children exit, so a child added by one of their callbacks is not entered
    // by addChild.
    running_ = false;
    unregisterInput();
    std::vector<Node*> snapshot = children_;
    for (Node* child : snapshot) {
        RefGuard keep(child);
        if (child->parent_ == this && child->running_) child->onExit();
    }
}

// Covers the whole subtree whether or not its nodes are running, and leaves parent links and
// running_ as they are.
void Node::cleanup() {
    stopAllActions();
    unscheduleAll();
    unregisterInput();
    std::vector<Node*> snapshot = children_;
    for (Node* child : snapshot) {
        RefGuard keep(child);
        child->cleanup();
    }
}

void Node::unregisterInput() {
    // A removal with cleanup gets here twice for a running node, once from onExit and once from
    // cleanup, so the second call finds the handlers already removed.
    if (Engine* engine = Engine::current()) {
        engine->touches().remove(this);
        engine->keypad().remove(this);
    }
}

AffineTransform Node::nodeToParent() const {
    Point anchor = anchorInPoints();
    // With the anchor ignored, position_ is the lower-left corner; adding the anchor offset gives
    // the point where the anchor lies in the parent.
    float x = position_.x + (ignoreAnchor_ ? anchor.x : 0);
    float y = position_.y + (ignoreAnchor_ ? anchor.y : 0);
    float cosR = 1;
    float sinR = 0;
    if (rotation_ != 0) {
        double radians = static_cast<double>(rotation_) * 3.14159265358979323846 / 180.0;
        cosR = static_cast<float>(std::cos(radians));
        sinR = static_cast<float>(std::sin(radians));
    }
    AffineTransform t;
    t.a = scaleX_ * cosR;
    t.b = -scaleX_ * sinR;
    t.c = scaleY_ * sinR;
    t.d = scaleY_ * cosR;
    // Chosen so that the anchor lands on (x, y). For a rotation of 90, scale 1 and anchor (10, 5),
    // a = 0, b = -1, c = 1 and d = 0, which gives tx = x - 5 and ty = y + 10.
    t.tx = x - (t.a * anchor.x + t.c * anchor.y);
    t.ty = y - (t.b * anchor.x + t.d * anchor.y);
    return t;
}

AffineTransform Node::nodeToWorld() const {
    AffineTransform t = nodeToParent();
    // The node's own transform comes first and each ancestor's follows, from the nearest up to the
    // root; the order matters because transforms do not commute.
    for (const Node* p = parent_; p != nullptr; p = p->parent_) t = t.followedBy(p->nodeToParent());
    return t;
}

Rect Node::bounds() const { return nodeToParent().apply(Rect(Point(), contentSize_)); }

Rect Node::worldBounds() const { return nodeToWorld().apply(Rect(Point(), contentSize_)); }

bool Node::visibleOnScreen() const {
    for (const Node* n = this; n != nullptr; n = n->parent_) {
        if (!n->visible_) return false;
    }
    return true;
}

Action* Node::runAction(Action* action) {
    Engine* engine = Engine::current();
    LM_GUARD(engine != nullptr, nullptr);
    return engine->actions().run(this, action);
}

void Node::stopAllActions() {
    if (Engine* engine = Engine::current()) engine->actions().stopAll(this);
}

void Node::stopActionByTag(int tag) {
    if (Engine* engine = Engine::current()) engine->actions().stopByTag(this, tag);
}

Action* Node::actionByTag(int tag) const {
    Engine* engine = Engine::current();
    return engine != nullptr ? engine->actions().getByTag(this, tag) : nullptr;
}

size_t Node::runningActionCount() const {
    Engine* engine = Engine::current();
    return engine != nullptr ? engine->actions().runningCount(this) : 0;
}

void Node::schedule(SEL_Timer selector, float interval, unsigned repeat, float delay) {
    Engine* engine = Engine::current();
    LM_GUARD(engine != nullptr);
    engine->scheduler().every(this, selector, interval, repeat, delay);
}

void Node::scheduleOnce(SEL_Timer selector, float delay) { schedule(selector, 0, 0, delay); }

void Node::unschedule(SEL_Timer selector) {
    if (Engine* engine = Engine::current()) engine->scheduler().cancel(this, selector);
}

void Node::unscheduleAll() {
    if (Engine* engine = Engine::current()) engine->scheduler().cancelAll(this);
}

size_t Node::timerCount() const {
    Engine* engine = Engine::current();
    return engine != nullptr ? engine->scheduler().timerCount(this) : 0;
}

std::string Node::kindName() const {
    // typeid on the object gives its run-time class, so subclasses get their own name without
    // overriding this.
    const char* mangled = typeid(*this).name();
    int status = 0;
    // The demangler allocates its result with malloc, hence std::free as the deleter. If it fails,
    // the mangled name is used.
    std::unique_ptr<char, void (*)(void*)> demangled(abi::__cxa_demangle(mangled, nullptr, nullptr, &status),
                                                     std::free);
    std::string name = status == 0 && demangled ? demangled.get() : mangled;
    // The order matters for nested prefixes: "lumen::(anonymous namespace)::Foo" loses the first,
    // then the second, and becomes "Foo".
    for (const char* prefix : {"lumen::", "(anonymous namespace)::"}) {
        std::string p(prefix);
        if (name.compare(0, p.size(), p) == 0) name.erase(0, p.size());
    }
    return name;
}

}  // namespace lumen
