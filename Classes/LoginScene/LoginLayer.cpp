#include "LoginScene/LoginLayer.h"

LoginLayer::~LoginLayer() = default;
