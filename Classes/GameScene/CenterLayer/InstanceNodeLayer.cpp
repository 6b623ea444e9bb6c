#include "GameScene/CenterLayer/InstanceNodeLayer.h"

InstanceNodeLayer::~InstanceNodeLayer() = default;
