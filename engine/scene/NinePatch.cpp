/*
 * Builds a stretchable image node from an image file or a named sprite frame. Both factories look
 * the image up through the engine and pass it to one helper that fills in the new patch, so a
 * failed lookup gives null before a node is made.
 */
#include "engine/scene/NinePatch.h"

#include "engine/base/Guard.h"
#include "engine/core/Engine.h"

namespace lumen {

NinePatch::NinePatch() { setAnchor(Point(0.5f, 0.5f)); }

NinePatch* NinePatch::showing(const std::string& name, Texture* texture, SpriteFrame* frame, Size size) {
    NinePatch* patch = createNode<NinePatch>();
    patch->texture_ = texture;
    // Null for a patch made from a file; a patch made from a frame holds both the frame and its
    // texture.
    patch->frame_ = frame;
    patch->imageName_ = name;
    patch->setContentSize(size);
    return patch;
}

NinePatch* NinePatch::create(const std::string& file) {
    Engine* engine = Engine::current();
    LM_GUARD(engine != nullptr, nullptr);
    // The cache logs why an image cannot be loaded.
    Texture* texture = engine->textures().load(file);
    return texture != nullptr ? showing(file, texture, nullptr, texture->contentSize()) : nullptr;
}

NinePatch* NinePatch::createWithFrameName(const std::string& name) {
    Engine* engine = Engine::current();
    LM_GUARD(engine != nullptr, nullptr);
    SpriteFrame* frame = engine->frames().findOrReport(name);
    return frame != nullptr ? showing(name, frame->texture(), frame, frame->contentSize()) : nullptr;
}

std::string NinePatch::describe() const { return imageName_.empty() ? std::string() : "image=" + imageName_; }

}  // namespace lumen
