/*
 * Only the destructor is defined here; the picking comes from CardPickerLayer.
 */
#include "GameScene/CenterLayer/CardUpgradeLevelSelectLayer.h"

CardUpgradeLevelSelectLayer::~CardUpgradeLevelSelectLayer() = default;
