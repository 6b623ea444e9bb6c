#include "GameScene/CenterLayer/FriendsLayer.h"

FriendsLayer::~FriendsLayer() = default;
