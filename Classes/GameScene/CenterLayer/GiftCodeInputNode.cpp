#include "GameScene/CenterLayer/GiftCodeInputNode.h"

GiftCodeInputNode::~GiftCodeInputNode() = default;
