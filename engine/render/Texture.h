#pragma once
#include <string>

#include "engine/base/Geometry.h"
#include "engine/base/Ref.h"

namespace lumen {

// An image known by its file name and pixel size (read from the PNG
// header; nothing is decoded).
class Texture : public Ref {
public:
    Texture(std::string name, std::string path, Size pixels)
        : name_(std::move(name)), path_(std::move(path)), pixels_(pixels) {}

    const std::string& name() const { return name_; }  // as asked for
    const std::string& path() const { return path_; }  // where it was found
    Size pixelSize() const { return pixels_; }
    // In points: pixels / the director's content scale.
    Size contentSize() const;

private:
    std::string name_;
    std::string path_;
    Size pixels_;
};

}  // namespace lumen
