#include "GameScene/CenterLayer/ShopStaminaLayer.h"

ShopStaminaLayer::~ShopStaminaLayer() = default;
