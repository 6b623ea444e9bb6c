#include "GameScene/CenterLayer/ShopLayer.h"

ShopLayer::~ShopLayer() = default;
