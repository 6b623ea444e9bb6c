#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "engine/base/AffineTransform.h"
#include "engine/base/Geometry.h"
#include "engine/base/Ref.h"
#include "engine/core/Scheduler.h"

namespace lumen {

class Action;

// An element of the scene tree. A parent keeps (retains) its children,
// ordered by z and then by arrival; a node is "on the stage" between its
// onEnter and onExit, and only then do its timers and actions run.
class Node : public Ref {
public:
    static constexpr int kNoTag = -1;

    Node() = default;
    static Node* create();
    // Second-stage set-up of the create-functions; false means the object
    // is not usable (it is deleted and the factory gives null).
    virtual bool init() { return true; }

    // --- properties that drawing would use
    Point position() const { return position_; }
    void setPosition(Point p) { position_ = p; }
    void setPosition(float x, float y) { position_ = Point(x, y); }
    Point anchor() const { return anchor_; }
    void setAnchor(Point a) { anchor_ = a; }
    virtual Size contentSize() const { return contentSize_; }
    virtual void setContentSize(Size s) { contentSize_ = s; }
    float scaleX() const { return scaleX_; }
    float scaleY() const { return scaleY_; }
    void setScaleX(float s) { scaleX_ = s; }
    void setScaleY(float s) { scaleY_ = s; }
    void setScale(float s) { scaleX_ = scaleY_ = s; }
    float rotation() const { return rotation_; }  // degrees, clockwise
    void setRotation(float degrees) { rotation_ = degrees; }
    bool visible() const { return visible_; }
    virtual void setVisible(bool v) { visible_ = v; }
    int tag() const { return tag_; }
    void setTag(int tag) { tag_ = tag; }
    int z() const { return z_; }
    // Changes the z inside the parent; the node counts as newly arrived.
    void setZ(int z);

    Color3B color() const { return color_; }
    virtual void setColor(Color3B c) { color_ = c; }
    uint8_t opacity() const { return opacity_; }
    virtual void setOpacity(uint8_t o) { opacity_ = o; }
    // With cascading on, children show their own value x this node's shown
    // value / 255.
    bool cascadesOpacity() const { return cascadeOpacity_; }
    void setCascadesOpacity(bool on) { cascadeOpacity_ = on; }
    bool cascadesColor() const { return cascadeColor_; }
    void setCascadesColor(bool on) { cascadeColor_ = on; }
    uint8_t displayedOpacity() const;
    Color3B displayedColor() const;

    bool ignoresAnchorForPosition() const { return ignoreAnchor_; }
    void setIgnoresAnchorForPosition(bool on) { ignoreAnchor_ = on; }

    // --- geometry. Rotation turns clockwise about the anchor; with the
    // anchor ignored, the position is the lower-left corner.
    Point anchorInPoints() const { return Point(anchor_.x * contentSize_.width, anchor_.y * contentSize_.height); }
    AffineTransform nodeToParent() const;
    AffineTransform nodeToWorld() const;
    Point toWorld(Point local) const { return nodeToWorld().apply(local); }
    Point toLocal(Point world) const { return nodeToWorld().inverse().apply(world); }
    // The bounding box of the content in the parent's space, and in the
    // world's.
    Rect bounds() const;
    Rect worldBounds() const;
    // Visible itself and through every ancestor.
    bool visibleOnScreen() const;

    // The name and timeline id the layout reader gave this node ("" when
    // built in code).
    const std::string& layoutName() const { return layoutName_; }
    const std::string& layoutId() const { return layoutId_; }
    void setLayoutNames(const std::string& name, const std::string& id) {
        layoutName_ = name;
        layoutId_ = id;
    }

    // --- tree
    // Refused (and logged) for null or for a node that already has a parent.
    bool addChild(Node* child);
    bool addChild(Node* child, int z);
    bool addChild(Node* child, int z, int tag);
    void setChildZ(Node* child, int z);
    Node* childByTag(int tag) const;
    const std::vector<Node*>& children() const { return children_; }
    size_t childCount() const { return children_.size(); }
    bool removeChild(Node* child, bool cleanup = true);
    bool removeByTag(int tag, bool cleanup = true);
    void detach(bool cleanup = true);
    void clearChildren(bool cleanup = true);
    Node* parent() const { return parent_; }
    bool onStage() const { return running_; }

    // --- lifecycle. Overrides call the base version.
    // onEnter marks the node running, then enters the children in order;
    // onEnterDone follows once the whole subtree has entered.
    virtual void onEnter();
    virtual void onEnterDone();
    virtual void onExit();
    // Stops actions and drops timers of the node and its subtree; the object
    // stays valid for whoever retains it.
    virtual void cleanup();

    // --- actions and timers of this node
    Action* runAction(Action* action);
    virtual void stopAllActions();
    void stopActionByTag(int tag);
    Action* actionByTag(int tag) const;
    size_t runningActionCount() const;

    void schedule(SEL_Timer selector, float interval = 0, unsigned repeat = Scheduler::kForever, float delay = 0);
    void scheduleOnce(SEL_Timer selector, float delay);
    void unschedule(SEL_Timer selector);
    virtual void unscheduleAll();
    size_t timerCount() const;

    // The class name shown in tree dumps, and a line of extra detail (text,
    // frame).
    virtual std::string kindName() const;
    virtual std::string describe() const { return std::string(); }

protected:
    ~Node() override;
    // Called by the parent; `enterStage` runs onEnter then onEnterDone.
    void enterStage();
    // Touch and key handlers of this node: registered on entering (before
    // the children enter), removed on leaving and by cleanup.
    virtual void registerInput() {}
    virtual void unregisterInput();

private:
    void insertSorted(Node* child);

    Point position_;
    Point anchor_;
    Size contentSize_;
    float scaleX_ = 1;
    float scaleY_ = 1;
    float rotation_ = 0;
    bool visible_ = true;
    bool running_ = false;
    bool ignoreAnchor_ = false;
    bool cascadeOpacity_ = false;
    bool cascadeColor_ = false;
    int tag_ = kNoTag;
    int z_ = 0;
    uint64_t arrival_ = 0;
    Color3B color_;
    uint8_t opacity_ = 255;
    Node* parent_ = nullptr;
    std::vector<Node*> children_;
    std::string layoutName_;
    std::string layoutId_;
};

}  // namespace lumen

namespace lumen {

// The create-function of node classes: construct, run `init`, and hand the
// object to the pool; null (and the object deleted) when init fails.
template <class T, class... Args>
T* createNode(Args&&... args) {
    T* node = new T(static_cast<Args&&>(args)...);
    if (!node->init()) {
        node->release();
        return nullptr;
    }
    node->autorelease();
    return node;
}

}  // namespace lumen
