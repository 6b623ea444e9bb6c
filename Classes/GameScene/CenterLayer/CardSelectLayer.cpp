#include "GameScene/CenterLayer/CardSelectLayer.h"

CardSelectLayer::~CardSelectLayer() = default;
