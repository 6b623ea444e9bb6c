#pragma once
#include "engine/scene/Layer.h"

namespace lumen {

// A layer filled with one colour (the dimmers behind popups).
class ColorLayer : public Layer {
public:
    explicit ColorLayer(Color4B rgba);
    ColorLayer(Color4B rgba, float width, float height);
    static ColorLayer* create(Color4B rgba);
    static ColorLayer* create(Color4B rgba, float width, float height);

    Color4B fill() const { return Color4B(color().r, color().g, color().b, opacity()); }

protected:
    std::string describe() const override;
};

}  // namespace lumen
