#pragma once
#include <string>

#include "engine/base/Geometry.h"
#include "engine/base/RefPtr.h"
#include "engine/render/Texture.h"

namespace lumen {

// A named rectangle of a sheet's texture.
class SpriteFrame : public Ref {
public:
    SpriteFrame(std::string name, Texture* texture, Rect pixelRect)
        : name_(std::move(name)), texture_(texture), rect_(pixelRect) {}

    const std::string& name() const { return name_; }
    Texture* texture() const { return texture_.get(); }  // may be null
    Rect pixelRect() const { return rect_; }
    // The frame's size in points (pixels / content scale).
    Size contentSize() const;

private:
    std::string name_;
    RefPtr<Texture> texture_;
    Rect rect_;
};

}  // namespace lumen
