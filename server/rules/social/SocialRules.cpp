/*
 * Installs the four social rule groups in one registry; their handlers refer to the world, which
 * must outlive them.
 */
#include "server/rules/GameRules.h"
#include "server/rules/social/SocialSupport.h"

namespace gameserver {

void installSocialRules(HandlerRegistry& handlers, GameWorld& world) {
    installFriendRules(handlers, world);
    installGiftRules(handlers, world);
    installMailRules(handlers, world);
    installInviteRules(handlers, world);
}

}  // namespace gameserver
