#include "GameScene/CenterLayer/BlessingLayer.h"

BlessingLayer::~BlessingLayer() = default;
