#include "GameScene/CenterLayer/MailLayer.h"

MailLayer::~MailLayer() = default;
