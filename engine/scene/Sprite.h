#pragma once
#include <string>

#include "engine/base/RefPtr.h"
#include "engine/render/SpriteFrame.h"
#include "engine/render/Texture.h"
#include "engine/scene/Node.h"

namespace lumen {

// Source and destination factors of blending: additive is (1, 1).
struct BlendFunc {
    unsigned src = 1;       // one
    unsigned dst = 0x0303;  // one minus source alpha
    static constexpr BlendFunc additive() { return BlendFunc{1, 1}; }
    bool operator==(const BlendFunc& o) const { return src == o.src && dst == o.dst; }
};

// An image on the screen: a whole texture or a frame of a sheet. Its
// content size is the frame's (or texture's) size in points; anchor at the
// centre.
class Sprite : public Node {
public:
    // The program of plain textured drawing, every sprite's to begin with.
    static constexpr const char* kStandardShader = "ShaderPositionTextureColor";

    Sprite();
    static Sprite* create();
    // Null (and one error line) when the image or frame cannot be found.
    static Sprite* createWithFile(const std::string& file);
    static Sprite* createWithFrameName(const std::string& name);
    static Sprite* createWithFrame(SpriteFrame* frame);
    static Sprite* createWithTexture(Texture* texture);

    // A null frame or texture, or a missing frame name, leaves the sprite
    // unchanged (one line logged). The frame carries its texture; a texture
    // set alone clears the frame.
    bool setFrame(SpriteFrame* frame);
    bool setFrameName(const std::string& name);
    bool setTexture(Texture* texture);
    SpriteFrame* frame() const { return frame_.get(); }
    Texture* texture() const { return texture_.get(); }
    // The frame's name, or the texture's file name.
    std::string imageName() const;

    BlendFunc blend() const { return blend_; }
    void setBlend(BlendFunc blend) { blend_ = blend; }
    const std::string& shaderProgram() const { return shader_; }
    void setShaderProgram(const std::string& name) { shader_ = name; }

protected:
    std::string describe() const override;

private:
    RefPtr<SpriteFrame> frame_;
    RefPtr<Texture> texture_;
    BlendFunc blend_;
    std::string shader_ = kStandardShader;
};

}  // namespace lumen
