#include "GameScene/CenterLayer/CardInheritLayer.h"

CardInheritLayer::~CardInheritLayer() = default;
