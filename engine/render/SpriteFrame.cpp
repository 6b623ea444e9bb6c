/*
 * Works out the frame's point size on each call, so it follows a changed content scale.
 */
#include "engine/render/SpriteFrame.h"

#include "engine/render/Points.h"

namespace lumen {

Size SpriteFrame::contentSize() const { return pixelsToPoints(rect_.size); }

}  // namespace lumen
