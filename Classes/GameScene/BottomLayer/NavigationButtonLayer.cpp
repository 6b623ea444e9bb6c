#include "GameScene/BottomLayer/NavigationButtonLayer.h"

NavigationButtonLayer::~NavigationButtonLayer() = default;
