#include "GameScene/CenterLayer/HandBookLayer.h"

HandBookLayer::~HandBookLayer() = default;
