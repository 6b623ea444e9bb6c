#include "engine/base/AutoreleasePool.h"

#include "engine/base/Ref.h"

namespace lumen {

AutoreleasePool::~AutoreleasePool() { drain(); }

void AutoreleasePool::drain() {
    // Destructors may autorelease further objects: keep going until empty.
    while (!objects_.empty()) {
        std::vector<Ref*> batch;
        batch.swap(objects_);
        for (Ref* obj : batch) obj->release();
    }
}

}  // namespace lumen
