#include "GameScene/CenterLayer/NewInstanceSectionLayer.h"

NewInstanceSectionLayer::~NewInstanceSectionLayer() = default;
