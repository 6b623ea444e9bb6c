#include "GameScene/CenterLayer/OnlineAwardNode.h"

OnlineAwardNode::~OnlineAwardNode() = default;
