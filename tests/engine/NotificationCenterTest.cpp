/*
 * Checks how the engine's notification center delivers posts: order, object filters, removal,
 * changes made during a post, targets that free themselves and posts from another thread. Each
 * Listener appends its name to the fixture's heard_ vector, so one comparison covers both who was
 * called and in what order.
 */
#include <functional>
#include <string>
#include <thread>
#include <vector>

#include "NotificationNames.h"
#include "support/EngineTest.h"
#include "support/ThreadedEngineTest.h"

namespace {

class Listener : public lumen::Ref {
public:
    Listener(std::vector<std::string>* log, std::string name) : log_(log), name_(std::move(name)) {}
    void heard(Ref* object) {
        log_->push_back(name_);
        last = object;
        // Comes last because the callback may release this listener; no member is touched after
        // it.
        if (onHeard) onHeard();
    }
    void other(Ref*) { log_->push_back(name_ + "-other"); }
    // Kept for comparing identity only; it holds no count on the object.
    Ref* last = nullptr;
    std::function<void()> onHeard;

private:
    std::vector<std::string>* log_;
    std::string name_;
};

}  // namespace

class NotificationCenterTest : public ThreadedEngineTest {
protected:
    lumen::NotificationCenter& center() { return engine().notifications(); }
    Listener* listener(const std::string& name) { return lumen::make<Listener>(&heard_, name); }
    // A null object means no filter: the listener hears the event whatever object is posted.
    void observe(Listener* l, const std::string& event, lumen::Ref* object = nullptr) {
        center().addObserver(l, notification_selector(Listener::heard), event, object);
    }
    std::vector<std::string> heard_;
};

TEST_F(NotificationCenterTest, DeliversInRegistrationOrderOncePerTarget) {
    Listener* a = listener("a");
    Listener* b = listener("b");
    // b registers first although a was created first, so the expected order can only come from
    // registration.
    observe(b, ROLE_INFO_CHANGE);
    observe(a, ROLE_INFO_CHANGE);
    // A repeated (target, name) is ignored, whatever the selector.
    EXPECT_FALSE(center().addObserver(b, notification_selector(Listener::other), ROLE_INFO_CHANGE));
    auto* payload = lumen::Integer::create(7);
    center().post(ROLE_INFO_CHANGE, payload);
    EXPECT_EQ(heard_, (std::vector<std::string>{"b", "a"}));
    EXPECT_EQ(a->last, payload);
    center().post("UNHEARD");
    EXPECT_EQ(heard_.size(), 2u);
}

TEST_F(NotificationCenterTest, ObjectFilterAndRemoval) {
    Listener* a = listener("a");
    Listener* b = listener("b");
    auto* sender = lumen::Integer::create(1);
    observe(a, ON_SELECT_CLICK, sender);
    observe(b, ON_SELECT_CLICK);
    // Not the object a waits for, so only b hears it.
    center().post(ON_SELECT_CLICK, lumen::Integer::create(2));
    EXPECT_EQ(heard_, (std::vector<std::string>{"b"}));
    center().post(ON_SELECT_CLICK, sender);
    EXPECT_EQ(heard_, (std::vector<std::string>{"b", "a", "b"}));

    observe(b, "OTHER");
    center().removeObserver(b, ON_SELECT_CLICK);
    EXPECT_TRUE(center().isObserving(b, "OTHER"));
    center().removeAllObservers(a);
    // Removing a pair that was never added changes nothing.
    center().removeObserver(a, "NEVER_ADDED");
    heard_.clear();
    center().post(ON_SELECT_CLICK, sender);
    center().post("OTHER");
    // b lost only its click entry and a lost everything, so the one delivery left is "OTHER" to b.
    EXPECT_EQ(heard_, (std::vector<std::string>{"b"}));
}

TEST_F(NotificationCenterTest, ChangesDuringAPostFollowTheSnapshot) {
    Listener* a = listener("a");
    Listener* b = listener("b");
    Listener* c = listener("c");
    observe(a, "E");
    observe(b, "E");
    a->onHeard = [&] {
        center().removeObserver(b, "E");  // removed during the post: not called
        observe(c, "E");                  // added during the post: next time
    };
    center().post("E");
    EXPECT_EQ(heard_, (std::vector<std::string>{"a"}));
    // Cleared so that the second post only delivers: a again, then c, with b gone.
    a->onHeard = nullptr;
    center().post("E");
    EXPECT_EQ(heard_, (std::vector<std::string>{"a", "a", "c"}));
}

TEST_F(NotificationCenterTest, TargetsAreGuardedAndForgottenWhenFreed) {
    // b is owned elsewhere and lets itself go inside its own callback.
    auto* b = new Listener(&heard_, "b");
    observe(b, "E");
    bool aliveAfterRelease = false;
    b->onHeard = [&] {
        b->release();
        aliveAfterRelease = b->refCount() == 1;  // the post's guard
    };
    auto* a = new Listener(&heard_, "a");
    observe(a, "E");
    a->onHeard = [&] { a->release(); };
    center().post("E");
    EXPECT_TRUE(aliveAfterRelease);
    EXPECT_EQ(center().observerCount("E"), 0u);  // freed targets dropped their entries
    // Nobody is left to hear this; a stale entry would call a freed listener.
    center().post("E");
    EXPECT_EQ(heard_, (std::vector<std::string>{"b", "a"}));
}

TEST_F(NotificationCenterTest, PostsBelongToTheEngineThread) {
    Listener* a = listener("a");
    observe(a, "E");
    log_.expectCheck("NotificationCenter.cpp", "post");
    std::thread other([&] { center().post("E"); });
    // Joining first means heard_ is read only after the other thread has finished.
    other.join();
    EXPECT_TRUE(heard_.empty());
}
