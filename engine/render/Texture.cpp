/*
 * Converts the image's pixel size at the content scale in force when asked.
 */
#include "engine/render/Texture.h"

#include "engine/render/Points.h"

namespace lumen {

Size Texture::contentSize() const { return pixelsToPoints(pixels_); }

}  // namespace lumen
