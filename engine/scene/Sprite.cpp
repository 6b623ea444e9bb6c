/*
 * Shows an image that comes from a whole texture or from a sprite frame. The factories look the
 * image up, make an empty sprite and hand over to setFrame or setTexture, which keep the frame,
 * the texture and the content size in step. A failed lookup gives null from a factory, while
 * setFrameName returns false and leaves the current image in place.
 */
#include "engine/scene/Sprite.h"

#include "engine/base/Guard.h"
#include "engine/core/Engine.h"

namespace lumen {

Sprite::Sprite() { setAnchor(Point(0.5f, 0.5f)); }

Sprite* Sprite::create() { return createNode<Sprite>(); }

Sprite* Sprite::createWithFile(const std::string& file) {
    Engine* engine = Engine::current();
    LM_GUARD(engine != nullptr, nullptr);
    // The cache logs why an image cannot be loaded.
    Texture* texture = engine->textures().load(file);
    return texture != nullptr ? createWithTexture(texture) : nullptr;
}

Sprite* Sprite::createWithFrameName(const std::string& name) {
    Engine* engine = Engine::current();
    LM_GUARD(engine != nullptr, nullptr);
    SpriteFrame* frame = engine->frames().findOrReport(name);
    return frame != nullptr ? createWithFrame(frame) : nullptr;
}

Sprite* Sprite::createWithFrame(SpriteFrame* frame) {
    LM_GUARD(frame != nullptr, nullptr);
    Sprite* sprite = create();
    sprite->setFrame(frame);
    return sprite;
}

Sprite* Sprite::createWithTexture(Texture* texture) {
    LM_GUARD(texture != nullptr, nullptr);
    Sprite* sprite = create();
    sprite->setTexture(texture);
    return sprite;
}

bool Sprite::setFrame(SpriteFrame* frame) {
    LM_GUARD(frame != nullptr, false);
    frame_ = frame;
    // Set along with the frame, so a texture from an earlier image does not linger.
    texture_ = frame->texture();
    setContentSize(frame->contentSize());
    return true;
}

bool Sprite::setFrameName(const std::string& name) {
    Engine* engine = Engine::current();
    LM_GUARD(engine != nullptr, false);
    SpriteFrame* frame = engine->frames().findOrReport(name);
    return frame != nullptr && setFrame(frame);
}

bool Sprite::setTexture(Texture* texture) {
    LM_GUARD(texture != nullptr, false);
    texture_ = texture;
    // A frame left over here would still win in imageName and describe, which look at the frame
    // first.
    frame_.reset();
    // Replaces whatever content size the sprite had, including one set by hand.
    setContentSize(texture->contentSize());
    return true;
}

std::string Sprite::imageName() const {
    if (frame_) return frame_->name();
    if (texture_) return texture_->name();
    return std::string();
}

std::string Sprite::describe() const {
    std::string text;
    if (frame_) {
        text = "frame=" + frame_->name();
    } else if (texture_) {
        text = "file=" + texture_->name();
    }
    // The leading space is added only after earlier text, so a sprite with frame "a" and additive
    // blending reads "frame=a additive", and one without an image just "additive".
    if (blend_ == BlendFunc::additive()) text += text.empty() ? "additive" : " additive";
    if (shader_ != kStandardShader) text += (text.empty() ? "shader=" : " shader=") + shader_;
    return text;
}

}  // namespace lumen
