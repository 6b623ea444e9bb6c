#pragma once
#include <cstddef>
#include <vector>

namespace lumen {

class Ref;

// Objects handed over by `Ref::autorelease`; the engine drains the pool at
// the end of every frame step, releasing each object once.
class AutoreleasePool {
public:
    AutoreleasePool() = default;
    AutoreleasePool(const AutoreleasePool&) = delete;
    AutoreleasePool& operator=(const AutoreleasePool&) = delete;
    ~AutoreleasePool();

    void add(Ref* obj) { objects_.push_back(obj); }
    void drain();
    size_t size() const { return objects_.size(); }

private:
    std::vector<Ref*> objects_;
};

}  // namespace lumen
