/*
 * Defines the destructor out of line; the header declares the rest.
 */
#include "GameScene/CenterLayer/CardQualitySelectLayer.h"

CardQualitySelectLayer::~CardQualitySelectLayer() = default;
