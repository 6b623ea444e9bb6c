#include "engine/base/Ref.h"

#include "engine/base/Guard.h"
#include "engine/core/Engine.h"

namespace lumen {

Ref::~Ref() {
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
    if (--refCount_ == 0) delete this;
}

Ref* Ref::autorelease() {
    Engine* engine = Engine::current();
    LM_GUARD(engine != nullptr, this);
    engine->pool().add(this);
    return this;
}

}  // namespace lumen
