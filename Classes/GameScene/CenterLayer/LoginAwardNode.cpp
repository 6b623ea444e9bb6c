#include "GameScene/CenterLayer/LoginAwardNode.h"

LoginAwardNode::~LoginAwardNode() = default;
