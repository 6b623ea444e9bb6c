/*
 * Runs actions on nodes under a clock the tests move by hand, then checks the values, the timing
 * and what is still running. A test usually puts a node on the stage, starts an action with
 * runAction and moves the engine on, because starting an action changes nothing until a step
 * comes. Composite actions are checked for how they share out time among their parts. Other tests
 * cover an action's life when its node leaves the stage, is removed by a callback or already has a
 * rival claim on the action.
 */
#include <functional>
#include <string>
#include <vector>

#include "support/EngineTest.h"

using lumen::Node;
using lumen::Point;

namespace {

// A node with a percentage, as a progress bar has.
class Bar : public Node, public lumen::Progressable {
public:
    float percent() const override { return percent_; }
    // Stores the value without limiting it, so a test can see a progress action go past 100.
    void setPercent(float p) override { percent_ = p; }

private:
    float percent_ = 0;
};

}  // namespace

class ActionsTest : public EngineTest {
protected:
    // Makes a node and hands it to the scene, whose count keeps the returned raw pointer valid.
    // Actions advance only for nodes on the stage, hence the name.
    template <class T = Node>
    T* staged() {
        auto* node = lumen::make<T>();
        scene()->addChild(node);
        return node;
    }
};

TEST_F(ActionsTest, EveryKindEndsExactlyOnItsValue) {
    struct Case {
        const char* name;
        std::function<lumen::Action*()> make;
        std::function<void(Node*)> before;
        std::function<void(Node*)> check;
    };
    // A null "before" starts from a new node's defaults. The checks use exact equality, so "move
    // by" expects the same float sum the action makes and not a rounded literal. The fade out
    // begins with opacity 40 but must still end at 0.
    const std::vector<Case> cases = {
        {"move to", [] { return lumen::MoveTo::create(0.3f, Point(10.1f, -3.7f)); }, nullptr,
         [](Node* n) { EXPECT_EQ(n->position(), Point(10.1f, -3.7f)); }},
        {"move by", [] { return lumen::MoveBy::create(0.7f, Point(0.1f, 0.2f)); },
         [](Node* n) { n->setPosition(1, 1); },
         [](Node* n) { EXPECT_EQ(n->position(), Point(1, 1) + Point(0.1f, 0.2f)); }},
        {"scale to", [] { return lumen::ScaleTo::create(0.2f, 0.6f); }, nullptr,
         [](Node* n) {
             EXPECT_EQ(n->scaleX(), 0.6f);
             EXPECT_EQ(n->scaleY(), 0.6f);
         }},
        {"scale by then its reverse",
         [] {
             // From scale 2 this goes to 3 and the reverse brings it back to 2. The way back
             // multiplies by a rounded factor, so this case allows a float tolerance.
             auto* up = lumen::ScaleBy::create(0.1f, 1.5f);
             return lumen::Sequence::create({up, up->reverse()});
         },
         [](Node* n) { n->setScale(2); }, [](Node* n) { EXPECT_FLOAT_EQ(n->scaleX(), 2.0f); }},
        {"rotate to", [] { return lumen::RotateTo::create(0.1f, -45); }, nullptr,
         [](Node* n) { EXPECT_EQ(n->rotation(), -45.0f); }},
        {"fade out starts from opaque", [] { return lumen::FadeOut::create(0.5f); }, [](Node* n) { n->setOpacity(40); },
         [](Node* n) { EXPECT_EQ(n->opacity(), 0); }},
        {"fade to", [] { return lumen::FadeTo::create(0.5f, 128); }, [](Node* n) { n->setOpacity(0); },
         [](Node* n) { EXPECT_EQ(n->opacity(), 128); }},
        {"hide", [] { return lumen::Hide::create(); }, nullptr, [](Node* n) { EXPECT_FALSE(n->visible()); }},
        {"show", [] { return lumen::Show::create(); }, [](Node* n) { n->setVisible(false); },
         [](Node* n) { EXPECT_TRUE(n->visible()); }},
        {"bounce out", [] { return lumen::EaseBounceOut::create(lumen::ScaleTo::create(0.5f, 1.0f)); },
         [](Node* n) { n->setScale(0); }, [](Node* n) { EXPECT_EQ(n->scaleX(), 1.0f); }},
        {"back in", [] { return lumen::EaseBackIn::create(lumen::MoveTo::create(0.1f, Point(3, 4))); }, nullptr,
         [](Node* n) { EXPECT_EQ(n->position(), Point(3, 4)); }},
        {"repeat 3 moves", [] { return lumen::Repeat::create(lumen::MoveBy::create(0.25f, Point(2, 0)), 3); }, nullptr,
         [](Node* n) { EXPECT_EQ(n->position(), Point(6, 0)); }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // A new node for each case, so no value left by one case can pass the next.
        Node* node = staged();
        if (c.before) c.before(node);
        node->runAction(c.make());
        // Longer than every case: the longest is the repeat, 3 times 0.25 s, or 0.75 s. The spare
        // time also shows that a finished action does not run on past its value.
        engine().advance(1.0);
        c.check(node);
        EXPECT_EQ(node->runningActionCount(), 0u);
    }
}

TEST_F(ActionsTest, InFlightValuesFollowTheCurve) {
    Node* linear = staged();
    linear->runAction(lumen::MoveTo::create(1.0f, Point(100, 0)));
    Node* eased = staged();
    // Halfway, this one stands at about x = -8.77 while the linear move stands at 50.
    eased->runAction(lumen::EaseBackIn::create(lumen::MoveTo::create(1.0f, Point(100, 0))));
    engine().advance(0.5);
    EXPECT_FLOAT_EQ(linear->position().x, 50.0f);
    // t^2 ((s + 1) t - s) at t = 0.5 dips below the start first.
    EXPECT_NEAR(eased->position().x, 100 * 0.25 * (2.70158 * 0.5 - 1.70158), 1e-3);
}

TEST_F(ActionsTest, ProgressActionsDriveTheBarUnclamped) {
    Bar* bar = staged<Bar>();
    bar->setPercent(20);
    // The start is read from the bar: from 20 to 120, halfway is 70.
    bar->runAction(lumen::ProgressTo::create(1.0f, 120));
    engine().advance(0.5);
    EXPECT_FLOAT_EQ(bar->percent(), 70);  // the in-flight value
    engine().advance(0.5);
    EXPECT_EQ(bar->percent(), 120);
    // Starts from its own 100 and not from the bar's 120, so halfway is 50; from 120 it would be
    // 60.
    bar->runAction(lumen::ProgressFromTo::create(0.2f, 100, 0));
    engine().advance(0.1);
    EXPECT_FLOAT_EQ(bar->percent(), 50);
}

TEST_F(ActionsTest, SequenceCarriesLeftoverTimeIntoTheNextAction) {
    Node* node = staged();
    std::vector<int64_t> calls;
    // Records the engine's clock at each call, which tells in which step the call was made.
    auto mark = [&] { calls.push_back(engine().elapsedMicros()); };
    node->runAction(
        lumen::Sequence::create({lumen::MoveTo::create(0.3f, Point(30, 0)), lumen::CallFunc::create(mark),
                                 lumen::MoveBy::create(0.2f, Point(0, 20)), lumen::CallFunc::create(mark)}));
    // Ends 0.05 s short of the first move's end, so no call is due yet.
    engine().step(0.25);
    EXPECT_TRUE(calls.empty());
    engine().step(0.25);          // 0.3 s is reached inside this step: 0.2 s goes on
    ASSERT_EQ(calls.size(), 2u);  // the second move finished in the same step
    // The call was due at 0.3 s, but callbacks see the clock at the end of the step that reaches
    // them, here 0.5 s.
    EXPECT_EQ(calls[0], 500000);
    EXPECT_EQ(node->position(), Point(30, 20));
    EXPECT_EQ(node->runningActionCount(), 0u);
}

TEST_F(ActionsTest, ZeroDurationActionsCompleteAtTheNextStep) {
    Node* node = staged();
    int calls = 0;
    node->runAction(lumen::CallFunc::create([&] { ++calls; }));
    node->runAction(lumen::Sequence::create({lumen::DelayTime::create(0), lumen::CallFunc::create([&] { ++calls; })}));
    // Starting an action calls nothing at once, even if it has no duration; the next step does,
    // and a step of zero seconds is enough.
    EXPECT_EQ(calls, 0);
    engine().step(0);
    EXPECT_EQ(calls, 2);
    EXPECT_EQ(node->runningActionCount(), 0u);
}

TEST_F(ActionsTest, ACallThatRemovesItsNodeEndsTheSequence) {
    auto* node = Node::create();
    scene()->addChild(node);
    bool after = false;
    // The second action takes its own node off the stage with cleanup while the sequence is still
    // running. The sequence must stop there and not touch the node again, which may already be
    // destroyed.
    node->runAction(lumen::Sequence::create(
        {lumen::DelayTime::create(0.1f), lumen::CallFunc::createN([](Node* n) { n->detach(true); }),
         lumen::CallFunc::create([&] { after = true; }), lumen::MoveBy::create(1, Point(1, 1))}));
    node = nullptr;  // the scene held the only count
    engine().advance(2.0);
    EXPECT_FALSE(after);
    // Asks the manager and not the node, as the node pointer can no longer be used.
    EXPECT_EQ(engine().actions().runningCount(), 0u);

    // The same rule when the removal is the very first action and happens in a step of zero
    // length.
    auto* self = Node::create();
    scene()->addChild(self);
    self->runAction(
        lumen::Sequence::create({lumen::RemoveSelf::create(), lumen::CallFunc::create([&] { after = true; })}));
    engine().step(0);
    EXPECT_FALSE(after);
    EXPECT_EQ(scene()->childCount(), 0u);
}

TEST_F(ActionsTest, SpawnLastsAsLongAsItsLongestPart) {
    Node* node = staged();
    node->runAction(lumen::Spawn::create(
        {lumen::ScaleTo::create(0.2f, 1.0f),
         lumen::Sequence::create({lumen::DelayTime::create(0.3f), lumen::MoveTo::create(0.2f, Point(5, 5))})}));
    // Moves the scale away from its default of 1, so that finding 1 later proves the action set
    // it.
    node->setScale(2);
    // At 0.25 s the 0.2 s scaling is done, but the sequence beside it needs 0.3 + 0.2 = 0.5 s, so
    // the spawn still counts as running.
    engine().advance(0.25);
    EXPECT_EQ(node->scaleX(), 1.0f);
    EXPECT_EQ(node->runningActionCount(), 1u);
    engine().advance(0.25);
    EXPECT_EQ(node->position(), Point(5, 5));
    EXPECT_EQ(node->runningActionCount(), 0u);
}

TEST_F(ActionsTest, BounceEasedShakeReturnsExactlyHome) {
    Node* node = staged();
    // Up by 5 and back, 0.2 s in all. The bounce moves the sequence's progress backward as well as
    // forward, so its parts must cope with time that does not only grow.
    auto* shake =
        lumen::Sequence::create({lumen::MoveTo::create(0.1f, Point(0, 5)), lumen::MoveTo::create(0.1f, Point(0, 0))});
    node->runAction(lumen::EaseBounceInOut::create(shake));
    float highest = 0;
    // Twelve steps of 1/60 s make up exactly the 0.2 s of the shake.
    for (int i = 0; i < 12; ++i) {
        engine().step(1.0 / 60);
        highest = std::max(highest, node->position().y);
    }
    // Without this, a node that never moved would pass the check for home.
    EXPECT_GT(highest, 1.0f);
    EXPECT_EQ(node->position(), Point(0, 0));
    EXPECT_EQ(node->runningActionCount(), 0u);
}

TEST_F(ActionsTest, RepeatForeverUntilStoppedByTag) {
    Node* node = staged();
    int calls = 0;
    auto* pulse = lumen::RepeatForever::create(
        lumen::Sequence::create({lumen::DelayTime::create(0.5f), lumen::CallFunc::create([&] { ++calls; })}));
    pulse->setTag(1000);
    node->runAction(pulse);
    // Calls come at 0.5, 1.0, 1.5 and 2.0 s; the fifth round is only 0.2 s old when it is stopped.
    // Left running, it would reach six calls in the next second.
    engine().advance(2.2);
    EXPECT_EQ(calls, 4);
    EXPECT_EQ(node->actionByTag(1000), pulse);
    node->stopActionByTag(1000);
    engine().advance(1.0);
    EXPECT_EQ(calls, 4);
    EXPECT_EQ(node->actionByTag(1000), nullptr);
}

TEST_F(ActionsTest, ActionsWaitOffStageAndCleanupDropsThem) {
    // Holds a count of its own, because the node spends time without a parent and would otherwise
    // go when detached.
    lumen::RefPtr<Node> keep = Node::create();
    Node* node = keep.get();
    node->runAction(lumen::MoveTo::create(1.0f, Point(10, 0)));
    engine().advance(1.0);
    EXPECT_EQ(node->position(), Point(0, 0));  // never on the stage yet

    scene()->addChild(node);
    engine().advance(0.5);
    // Without cleanup the action stays with the node but waits: the 3 s off the stage add nothing
    // to the 0.5 s already run, so x stays at 5. Back on the stage, the other 0.5 s takes it to
    // 10.
    node->detach(false);
    engine().advance(3.0);
    EXPECT_FLOAT_EQ(node->position().x, 5.0f);
    scene()->addChild(node);
    engine().advance(0.5);
    EXPECT_EQ(node->position(), Point(10, 0));

    node->runAction(lumen::MoveTo::create(1.0f, Point(0, 0)));
    // With cleanup the action is dropped at once, with no step needed.
    node->detach(true);
    EXPECT_EQ(node->runningActionCount(), 0u);
}

TEST_F(ActionsTest, AnActionRunsOnOneNodeAtATime) {
    Node* a = staged();
    Node* b = staged();
    auto* move = lumen::MoveTo::create(1.0f, Point(1, 1));
    // runAction gives back the action it started, or null when it refuses, as for the second node
    // below.
    EXPECT_EQ(a->runAction(move), move);
    // The refusal reports a failed check, which has to be announced before the call that causes
    // it.
    log_.expectCheck("ActionManager.cpp", "run");
    EXPECT_EQ(b->runAction(move), nullptr);
}
