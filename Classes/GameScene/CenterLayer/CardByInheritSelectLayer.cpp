/*
 * Anchors the picker's destructor; the choosing lives in the base template and `keeps`.
 */
#include "GameScene/CenterLayer/CardByInheritSelectLayer.h"

CardByInheritSelectLayer::~CardByInheritSelectLayer() = default;
