#include "GameScene/CenterLayer/TeamLayer.h"

TeamLayer::~TeamLayer() = default;
