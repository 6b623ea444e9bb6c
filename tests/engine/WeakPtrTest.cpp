#include <gtest/gtest.h>

#include "engine/base/WeakPtr.h"

using lumen::Ref;
using lumen::WeakPtr;

namespace {

// Notes whether a weak reference to it (the given one, or one made in the
// destructor) still reads it while it is destroyed.
class Watched : public Ref {
public:
    explicit Watched(const WeakPtr<Watched>* watcher = nullptr, bool* seenWhileDying = nullptr)
        : watcher_(watcher), seenWhileDying_(seenWhileDying) {}

protected:
    ~Watched() override {
        WeakPtr<Watched> fresh(this);
        bool seen = (watcher_ != nullptr && watcher_->get() == this) || fresh.get() == this;
        if (seenWhileDying_ != nullptr) *seenWhileDying_ = seen;
    }

private:
    const WeakPtr<Watched>* watcher_;
    bool* seenWhileDying_;
};

}  // namespace

// No engine here: the weak references of the game's singletons outlive
// any one engine. Objects are made with `new` (one owner, no pool).
TEST(WeakPtrTest, ReadsTheObjectWhileItLivesAndNullFromTheMomentItIsFreed) {
    bool seenWhileDying = true;
    WeakPtr<Watched> weak;
    auto* obj = new Watched(&weak, &seenWhileDying);
    weak = obj;
    WeakPtr<Watched> copy = weak;
    WeakPtr<Watched> moved{WeakPtr<Watched>(obj)};
    WeakPtr<Watched> assigned;
    assigned = copy;

    obj->retain();
    obj->release();
    EXPECT_EQ(weak.get(), obj);
    EXPECT_FALSE(weak.expired());
    EXPECT_EQ(obj->refCount(), 1u) << "a weak reference holds no count";

    obj->release();
    EXPECT_FALSE(seenWhileDying) << "the references are cleared before any destructor runs";
    for (const WeakPtr<Watched>* ref : {&weak, &copy, &moved, &assigned}) {
        EXPECT_EQ(ref->get(), nullptr);
        EXPECT_TRUE(ref->expired());
        EXPECT_FALSE(static_cast<bool>(*ref));
    }

    // Here the references outlived their object; now the object outlives
    // its references. Either way the shared link is freed once.
    auto* second = new Watched();
    {
        WeakPtr<Watched> brief(second);
        copy = second;
        copy.reset();
    }
    second->release();
}

TEST(WeakPtrTest, AnEmptyReferenceNamesNothingAndHasNotExpired) {
    WeakPtr<Ref> none;
    WeakPtr<Ref> null(nullptr);
    for (const WeakPtr<Ref>* ref : {&none, &null}) {
        EXPECT_EQ(ref->get(), nullptr);
        EXPECT_FALSE(ref->expired());
    }
    auto* obj = new Watched();
    none = obj;
    EXPECT_EQ(none.get(), obj);
    none = nullptr;
    EXPECT_FALSE(none.expired());
    obj->release();
}
