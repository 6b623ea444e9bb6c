#pragma once
#include "engine/base/Ref.h"

namespace lumen {

// Keeps an object alive for a scope. Every dispatcher holds one on the object
// it calls, so a node that removes itself inside its own callback lives
// until the callback returns.
class RefGuard {
public:
    explicit RefGuard(Ref* obj) : obj_(obj) {
        if (obj_ != nullptr) obj_->retain();
    }
    ~RefGuard() {
        if (obj_ != nullptr) obj_->release();
    }
    RefGuard(const RefGuard&) = delete;
    RefGuard& operator=(const RefGuard&) = delete;

private:
    Ref* obj_;
};

}  // namespace lumen
