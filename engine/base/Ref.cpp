#include "engine/base/Ref.h"

#include "engine/base/Guard.h"
#include "engine/core/Engine.h"

namespace lumen {

Ref::~Ref() {
    if (weak_ != nullptr) {
        weak_->alive_ = false;
        weak_->drop();
    }
    if (links_ == 0) return;
    Engine* engine = Engine::current();
    if (engine != nullptr) engine->forget(this, links_);
}

void Ref::retain() {
    LM_GUARD(refCount_ > 0);
    ++refCount_;
}

void Ref::release() {
    LM_GUARD(refCount_ > 0);
    if (--refCount_ > 0) return;
    if (weak_ != nullptr) weak_->alive_ = false;  // before any destructor runs
    delete this;
}

Ref::WeakLink* Ref::holdWeakLink() {
    // An object already on its way out gets a link that says so.
    if (weak_ == nullptr) weak_ = new WeakLink(refCount_ > 0);
    weak_->hold();
    return weak_;
}

Ref* Ref::autorelease() {
    Engine* engine = Engine::current();
    LM_GUARD(engine != nullptr, this);
    engine->pool().add(this);
    return this;
}

}  // namespace lumen
