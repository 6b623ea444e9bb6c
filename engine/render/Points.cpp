/*
 * Divides a pixel size by the current engine's content scale: 48 by 64 pixels at scale 2 give 24
 * by 32 points.
 */
#include "engine/render/Points.h"

#include "engine/core/Engine.h"

namespace lumen {

Size pixelsToPoints(Size pixels) {
    Engine* engine = Engine::current();
    float scale = engine != nullptr ? engine->director().contentScale() : 1.0f;
    // The negated test also catches NaN, which `scale <= 0` would let through.
    if (!(scale > 0)) scale = 1.0f;
    return Size(pixels.width / scale, pixels.height / scale);
}

}  // namespace lumen
