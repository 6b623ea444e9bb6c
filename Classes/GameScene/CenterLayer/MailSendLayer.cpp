#include "GameScene/CenterLayer/MailSendLayer.h"

MailSendLayer::~MailSendLayer() = default;
