/*
 * Exercises the scene node through its public calls: child order, the callbacks for entering and
 * leaving the stage, removal, self-removal inside a timer, cascaded opacity and colour, the text
 * dump and geometry. Traced nodes write to one vector in the fixture, which a test clears between
 * phases so that it can compare whole sequences. Nodes get their enter callbacks once they hang
 * below the running scene; the tests that don't need those build loose trees. New nodes are first
 * held by the pool, so tests about ownership drain it before they remove anything.
 */
#include <string>
#include <vector>

#include "support/EngineTest.h"

using lumen::Node;

namespace {

// Records its lifecycle calls into a shared log.
class Traced : public Node {
public:
    // The log is borrowed, so it has to outlive each lifecycle call the node may still get.
    Traced(std::vector<std::string>* log, std::string name) : log_(log), name_(std::move(name)) {}
    void onEnter() override {
        // Written before the base call, so a parent's line comes ahead of whatever that call sets
        // off in its children.
        log_->push_back("enter " + name_);
        Node::onEnter();
    }
    void onEnterDone() override {
        log_->push_back("done " + name_);
        Node::onEnterDone();
    }
    void onExit() override {
        log_->push_back("exit " + name_);
        Node::onExit();
    }
    void cleanup() override {
        log_->push_back("cleanup " + name_);
        Node::cleanup();
    }

private:
    std::vector<std::string>* log_;
    std::string name_;
};

// Reduces the children to their tags in stored order; this tells nodes apart only where the test
// gave them distinct tags.
std::vector<int> tags(const Node* parent) {
    std::vector<int> out;
    for (const Node* c : parent->children()) out.push_back(c->tag());
    return out;
}

}  // namespace

class NodeTest : public EngineTest {
protected:
    Traced* traced(const std::string& name) { return lumen::make<Traced>(&log_lines_, name); }
    // Separate from the inherited log_, which is told which failed engine checks to expect.
    std::vector<std::string> log_lines_;
};

TEST_F(NodeTest, ChildrenAreOrderedByZThenArrival) {
    Node* parent = Node::create();
    parent->addChild(Node::create(), 4, 40);  // the bottom bar
    parent->addChild(Node::create(), 1, 10);  // the home page
    parent->addChild(Node::create(), 2, 20);  // the top bar
    parent->addChild(Node::create(), 4, 41);  // a battle page over the bottom bar
    parent->addChild(Node::create(), -1, 0);
    // Sorted by z (-1, 1, 2, 4, 4); 40 precedes 41 because it arrived first at z 4.
    EXPECT_EQ(tags(parent), (std::vector<int>{0, 10, 20, 40, 41}));

    parent->setChildZ(parent->childByTag(40), 4);  // same z, arrives again: now on top
    EXPECT_EQ(tags(parent), (std::vector<int>{0, 10, 20, 41, 40}));
    // Moves from z -1 to 3, which falls between tag 20 at z 2 and the two nodes at z 4.
    parent->childByTag(0)->setZ(3);
    EXPECT_EQ(tags(parent), (std::vector<int>{10, 20, 0, 41, 40}));
    EXPECT_EQ(parent->childByTag(99), nullptr);
}

TEST_F(NodeTest, AddRefusesNullAndNodesThatHaveAParent) {
    Node* a = Node::create();
    Node* b = Node::create();
    Node* child = Node::create();
    EXPECT_TRUE(a->addChild(child));
    // Announced before the refused calls: one check for the child that has a parent, one for the
    // null.
    log_.expectCheck("Node.cpp", "addChild", 2);
    EXPECT_FALSE(b->addChild(child));
    EXPECT_FALSE(b->addChild(nullptr, 1, 2));
    // A refusal changes neither side: the first parent keeps the child and b stays empty.
    EXPECT_EQ(child->parent(), a);
    EXPECT_EQ(b->childCount(), 0u);
}

TEST_F(NodeTest, LifecycleOrderOnAddAndRemove) {
    Traced* layer = traced("layer");
    // The layer is not on the stage yet, so adding these logs nothing until the layer itself
    // enters.
    layer->addChild(traced("a"));
    layer->addChild(traced("b"));
    scene()->addChild(layer);
    // Two passes over the subtree, parent first in both: every node has entered before the first
    // one is told it is done.
    EXPECT_EQ(log_lines_,
              (std::vector<std::string>{"enter layer", "enter a", "enter b", "done layer", "done a", "done b"}));
    EXPECT_TRUE(layer->children()[0]->onStage());

    log_lines_.clear();
    Traced* late = traced("late");
    layer->addChild(late);  // a running parent enters the child at once
    EXPECT_EQ(log_lines_, (std::vector<std::string>{"enter late", "done late"}));

    log_lines_.clear();
    // The count is three here: pool, layer and this retain. Draining drops the first and removal
    // the second, which leaves the one checked below.
    late->retain();
    engine().drainPool();
    layer->removeChild(late, true);  // exits, cleans up, then detaches
    EXPECT_EQ(log_lines_, (std::vector<std::string>{"exit late", "cleanup late"}));
    EXPECT_EQ(late->parent(), nullptr);
    EXPECT_FALSE(late->onStage());
    EXPECT_EQ(late->refCount(), 1u);
    log_lines_.clear();
    layer->addChild(late);  // re-added: enters again
    EXPECT_EQ(log_lines_, (std::vector<std::string>{"enter late", "done late"}));
    // Gives back the test's own count; the layer holds the node again by now.
    late->release();

    log_lines_.clear();
    // Without cleanup only exit lines appear, in child order, and the layer itself stays on the
    // stage.
    layer->clearChildren(false);
    EXPECT_EQ(log_lines_, (std::vector<std::string>{"exit a", "exit b", "exit late"}));
    EXPECT_EQ(layer->childCount(), 0u);
}

TEST_F(NodeTest, RemovalByTagAndDetach) {
    Node* parent = Node::create();
    Node* child = Node::create();
    parent->addChild(child, 0, 10001);
    EXPECT_TRUE(parent->removeByTag(10001));
    EXPECT_FALSE(parent->removeByTag(10001));
    Node* other = Node::create();
    parent->addChild(other);
    other->detach();
    EXPECT_EQ(parent->childCount(), 0u);
    other->detach();  // no parent: nothing happens
}

TEST_F(NodeTest, ANodeThatRemovesItselfInItsTimerLivesUntilItReturns) {
    class SelfRemover : public Node {
    public:
        explicit SelfRemover(bool* sawItself) : sawItself_(sawItself) {}
        // Reads its own state after detaching, which works only while the caller keeps a count on
        // the node during the call.
        void tick(float) {
            detach(true);  // the parent held the only count
            *sawItself_ = parent() == nullptr && timerCount() == 0;
        }

    private:
        // Points into the test's frame, because the node is gone by the time the result is
        // checked.
        bool* sawItself_;
    };
    bool sawItself = false;
    auto* node = lumen::make<SelfRemover>(&sawItself);
    scene()->addChild(node);
    node->schedule(timer_selector(SelfRemover::tick), 0.1f);
    // Leaves the scene as the only owner. With the pool's count still there, the node would
    // outlive its tick anyway and the test would prove nothing.
    engine().drainPool();
    engine().step(0.1);
    EXPECT_TRUE(sawItself);
    EXPECT_EQ(scene()->childCount(), 0u);
    EXPECT_EQ(engine().scheduler().timerCount(), 0u);
    // Runs on past the removal, so an entry left in the scheduler would show up as a call to a
    // freed node.
    engine().advance(1.0);
}

TEST_F(NodeTest, CascadedOpacityAndColour) {
    Node* parent = Node::create();
    Node* child = Node::create();
    parent->addChild(child);
    parent->setOpacity(128);
    child->setOpacity(200);
    // Cascading is off by default, so the parent's 128 does not reach the child.
    EXPECT_EQ(child->displayedOpacity(), 200);
    parent->setCascadesOpacity(true);
    // Integer arithmetic: 25600 / 255 gives 100.
    EXPECT_EQ(child->displayedOpacity(), 200 * 128 / 255);
    parent->setColor(lumen::Color3B(255, 0, 128));
    // Switched on after the colour was set, so the switch itself has to refresh children that are
    // already there.
    parent->setCascadesColor(true);
    EXPECT_EQ(child->displayedColor(), lumen::Color3B(255, 0, 128));
}

TEST_F(NodeTest, TreeDumpShowsTheStructure) {
    Node* root = Node::create();
    Node* child = Node::create();
    child->setPosition(10, 20);
    child->setContentSize(lumen::Size(30, 40));
    child->setVisible(false);
    root->addChild(child, 2, 7);
    // One line per node, indented two spaces per level. The root shows the defaults, among them
    // tag -1 for a node that was given none.
    EXPECT_EQ(lumen::dumpTree(root),
              "Node z=0 tag=-1 pos=(0,0) size=(0x0) visible op=255 actions=0 timers=0\n"
              "  Node z=2 tag=7 pos=(10,20) size=(30x40) hidden op=255 actions=0 timers=0\n");
}

TEST_F(NodeTest, GeometryFollowsAnchorScaleRotationAndAncestors) {
    struct Case {
        const char* name;
        lumen::Point anchor;
        float scale;
        float rotation;
        bool ignoreAnchor;
        lumen::Rect bounds;  // in the parent's space, for a 40 x 20 node at (100, 50)
    };
    // The centre anchor of a 40 x 20 node is (20, 10), so its corner lands at (80, 40). At scale 2
    // the half size is (40, 20), giving (60, 30). A quarter turn swaps width and height around
    // (100, 50), giving (90, 30).
    const std::vector<Case> cases = {
        {"anchor at the corner", {0, 0}, 1, 0, false, {100, 50, 40, 20}},
        {"anchor at the centre", {0.5f, 0.5f}, 1, 0, false, {80, 40, 40, 20}},
        {"scaled about the centre", {0.5f, 0.5f}, 2, 0, false, {60, 30, 80, 40}},
        {"quarter turn clockwise", {0.5f, 0.5f}, 1, 90, false, {90, 30, 20, 40}},
        {"anchor ignored", {0.5f, 0.5f}, 1, 0, true, {100, 50, 40, 20}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        Node* node = Node::create();
        node->setContentSize(lumen::Size(40, 20));
        node->setPosition(100, 50);
        node->setAnchor(c.anchor);
        node->setScale(c.scale);
        node->setRotation(c.rotation);
        node->setIgnoresAnchorForPosition(c.ignoreAnchor);
        lumen::Rect b = node->bounds();
        EXPECT_NEAR(b.minX(), c.bounds.minX(), 1e-3);
        EXPECT_NEAR(b.minY(), c.bounds.minY(), 1e-3);
        EXPECT_NEAR(b.size.width, c.bounds.size.width, 1e-3);
        EXPECT_NEAR(b.size.height, c.bounds.size.height, 1e-3);
    }

    // Clockwise: the node's local +x points down on the screen.
    Node* parent = Node::create();
    parent->setPosition(10, 10);
    parent->setScale(2);
    Node* child = Node::create();
    child->setRotation(90);
    parent->addChild(child);
    // Turned clockwise, (5, 0) becomes (0, -5); the parent's scale makes it (0, -10) and its
    // position (10, 0).
    lumen::Point world = child->toWorld(lumen::Point(5, 0));
    EXPECT_NEAR(world.x, 10, 1e-4);
    EXPECT_NEAR(world.y, 0, 1e-4);
    lumen::Point back = child->toLocal(world);
    EXPECT_NEAR(back.x, 5, 1e-4);
    EXPECT_NEAR(back.y, 0, 1e-4);
    EXPECT_TRUE(lumen::Rect(0, 0, 10, 10).contains(lumen::Point(10, 10)));  // edges count
    EXPECT_FALSE(lumen::Rect(0, 0, 10, 10).contains(lumen::Point(10.01f, 5)));
}
