/*
 * Holds the destructor's definition; the picking logic sits in the headers.
 */
#include "GameScene/CenterLayer/CardInheritSelectLayer.h"

CardInheritSelectLayer::~CardInheritSelectLayer() = default;
