/*
 * Checks the records that pair a target with a member function and call it later. Target plays the
 * receiver: its callbacks store what they were given and its destructor counts deaths, so a test
 * can tell how often, with what and on which object a call landed. A record does not retain its
 * target, yet keeps it alive while a call runs and reads as null once the target is freed. Plain
 * cases take targets from lumen::make; the lifetime cases use new, so that a single release ends
 * the object.
 */
#include "Util/CallBackInvocation.h"
#include "Util/SInvocation.h"
#include "support/EngineTest.h"

using lumen::Ref;

namespace {

// A screen-like target that records its callbacks and counts its death.
class Target : public Ref {
public:
    // The counter must outlive the target, because the destructor writes through this pointer;
    // null turns the counting off.
    explicit Target(int* deaths = nullptr) : deaths_(deaths) {}

    void onResult(Ref* sender, Ref* result) {
        ++calls;
        sender_ = sender;
        result_ = result;
    }
    void onQuery(Ref* sender, Ref* result, float value) {
        // Counts through onResult, so one query call adds one to calls, not two.
        onResult(sender, result);
        value_ = value;
    }
    // The last owner lets go of the target from inside its own callback.
    void releaseSelf(Ref*, Ref*) {
        // This may drop the last owner's reference, so the reads and writes below are valid only
        // while the caller still holds one. countAfterRelease must be set before the call.
        release();
        *countAfterRelease = refCount();
        ++calls;  // still a live object here
    }

    int calls = 0;
    unsigned* countAfterRelease = nullptr;
    Ref* sender_ = nullptr;
    Ref* result_ = nullptr;
    float value_ = 0;

protected:
    // Protected, so a test cannot delete a target directly or put one on the stack; it ends
    // through release().
    ~Target() override {
        if (deaths_ != nullptr) ++*deaths_;
    }

private:
    int* deaths_;
};

}  // namespace

using SInvocationTest = EngineTest;

TEST_F(SInvocationTest, InvokCallsTheHandlerOnTheTargetWithSenderAndResult) {
    Target* target = lumen::make<Target>();
    // Taken as a baseline, so the test does not depend on the count that make leaves.
    const unsigned count = target->refCount();
    SInvocation* invocation = SInvocation::create(target, sinvocation_selector(Target::onResult));
    EXPECT_EQ(target->refCount(), count) << "the record does not retain its target";

    Ref* sender = lumen::Integer::create(1);
    Ref* result = lumen::String::create("reply");
    invocation->invok(sender, result);
    EXPECT_EQ(target->calls, 1);
    EXPECT_EQ(target->sender_, sender);
    EXPECT_EQ(target->result_, result);

    invocation->invok(nullptr, nullptr);
    EXPECT_EQ(target->calls, 2);
    EXPECT_EQ(target->sender_, nullptr);
    EXPECT_EQ(target->result_, nullptr);
    EXPECT_EQ(target->refCount(), count);
    EXPECT_EQ(log_.checks(), 0u);
}

TEST_F(SInvocationTest, ATargetReleasingItselfDuringItsCallLivesUntilTheCallReturns) {
    int deaths = 0;
    unsigned countInsideCall = 0;
    // The count starts at 1. With one hold taken by invok it rises to 2, releaseSelf brings it
    // back to 1, and the end of the call to 0, which is the one death expected below.
    Target* target = new Target(&deaths);  // one owner, not in the pool
    target->countAfterRelease = &countInsideCall;
    SInvocation* invocation = SInvocation::create(target, sinvocation_selector(Target::releaseSelf));

    invocation->invok(nullptr, nullptr);

    EXPECT_GE(countInsideCall, 1u);  // the last owner let go, yet the call still held it
    EXPECT_EQ(deaths, 1);            // and it went once the call was over
}

TEST_F(SInvocationTest, IsEqualTargetComparesWithTheTargetOnly) {
    Target* target = lumen::make<Target>();
    Target* other = lumen::make<Target>();
    SInvocation* invocation = SInvocation::create(target, sinvocation_selector(Target::onResult));
    EXPECT_TRUE(invocation->isEqualSinvocationTarget(target));
    EXPECT_FALSE(invocation->isEqualSinvocationTarget(other));
    EXPECT_FALSE(invocation->isEqualSinvocationTarget(nullptr));
    EXPECT_FALSE(invocation->isEqualSinvocationTarget(invocation));

    // Only the object changes; the handler stays, so the next invok runs onResult on other.
    invocation->setSinvocationObject(other);
    EXPECT_TRUE(invocation->isEqualSinvocationTarget(other));
    invocation->invok(nullptr, nullptr);
    EXPECT_EQ(other->calls, 1);
    EXPECT_EQ(target->calls, 0);
}

TEST_F(SInvocationTest, TheQueryVariantPassesItsValue) {
    Target* target = lumen::make<Target>();
    SInvocation* invocation = SInvocation::createWithQuery(target, sinvocation_query_selector(Target::onQuery));
    Ref* result = lumen::Integer::create(3);
    invocation->invok_query(nullptr, result, 0.75f);
    EXPECT_EQ(target->calls, 1);
    EXPECT_EQ(target->result_, result);
    EXPECT_FLOAT_EQ(target->value_, 0.75f);

    // It has no plain handler: invok calls nothing and reports the call.
    log_.expectCheck("SInvocation.cpp", "invok");
    invocation->invok(nullptr, nullptr);
    EXPECT_EQ(target->calls, 1);
}

TEST_F(SInvocationTest, CallBackInvocationCallsItsTarget) {
    Target* target = lumen::make<Target>();
    CallBackInvocation* invocation = CallBackInvocation::create(target, sinvocation_selector(Target::onResult));
    Ref* result = lumen::String::create("r");
    invocation->invok(nullptr, result);
    EXPECT_EQ(target->calls, 1);
    EXPECT_EQ(target->result_, result);
    EXPECT_TRUE(invocation->isEqualInvocation(target));
    // A second live target of the same class does not match: identity counts, not type or handler.
    EXPECT_FALSE(invocation->isEqualInvocation(lumen::make<Target>()));
}

TEST_F(SInvocationTest, AFreedTargetIsNeverCalledAndMatchesNothing) {
    int deaths = 0;
    Target* target = new Target(&deaths);  // one owner, not in the pool
    // Kept for comparison only: after the release it points to no object and must not be
    // dereferenced.
    const void* address = target;
    SInvocation* invocation = SInvocation::create(target, sinvocation_selector(Target::onResult));
    SInvocation* query = SInvocation::createWithQuery(target, sinvocation_query_selector(Target::onQuery));
    target->release();
    ASSERT_EQ(deaths, 1);

    EXPECT_EQ(invocation->target(), nullptr);
    // The old address stops matching, so a later object placed at the same address is not mistaken
    // for the freed target.
    EXPECT_FALSE(invocation->isEqualSinvocationTarget(static_cast<const Ref*>(address)));
    invocation->invok(nullptr, nullptr);  // would touch the freed target
    query->invok_query(nullptr, nullptr, 1.0f);
    EXPECT_EQ(log_.checks(), 0u) << "a target that has gone is no broken contract";
}
