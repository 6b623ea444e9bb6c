#pragma once
#include <string>

#include "engine/scene/Sprite.h"

namespace lumen {

// A stretchable image (nine-patch): an image drawn at a preferred size,
// which is its content size. Anchor at the centre.
class NinePatch : public Node {
public:
    NinePatch();
    // Null (and one error line) when the image or frame cannot be found.
    static NinePatch* create(const std::string& file);
    static NinePatch* createWithFrameName(const std::string& name);

    Size preferredSize() const { return contentSize(); }
    void setPreferredSize(Size size) { setContentSize(size); }
    const std::string& imageName() const { return imageName_; }
    SpriteFrame* frame() const { return frame_.get(); }
    Texture* texture() const { return texture_.get(); }

protected:
    std::string describe() const override;

private:
    // A patch showing the image at its own size.
    static NinePatch* showing(const std::string& name, Texture* texture, SpriteFrame* frame, Size size);

    RefPtr<SpriteFrame> frame_;
    RefPtr<Texture> texture_;
    std::string imageName_;
};

}  // namespace lumen
