#include "GameScene/CenterLayer/ShopAcitityLayer.h"

ShopAcitityLayer::~ShopAcitityLayer() = default;
