#pragma once

namespace lumen {

// A node with a percentage that the progress actions drive (the progress
// bar). The stored value is not clamped.
class Progressable {
public:
    virtual ~Progressable() = default;
    virtual float percent() const = 0;
    virtual void setPercent(float percent) = 0;
};

}  // namespace lumen
