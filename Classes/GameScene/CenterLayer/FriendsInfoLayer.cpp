#include "GameScene/CenterLayer/FriendsInfoLayer.h"

FriendsInfoLayer::~FriendsInfoLayer() = default;
