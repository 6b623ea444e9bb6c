#include "GameScene/CenterLayer/IndianaLayer.h"

IndianaLayer::~IndianaLayer() = default;
