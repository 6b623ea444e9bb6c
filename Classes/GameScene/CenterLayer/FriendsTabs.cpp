/*
 * Opens a friends page, the mail box or the home page by building it from its layout and handing
 * it to the game root as the replacement for the current page.
 */
#include "GameScene/CenterLayer/FriendsTabs.h"

#include "GameLayer.h"
#include "GameScene/CenterLayer/FriendsAcivityLayer.h"
#include "GameScene/CenterLayer/FriendsLayer.h"
#include "GameScene/CenterLayer/FriendsRecommendLayer.h"
#include "GameScene/CenterLayer/FriendsRequestLayer.h"
#include "GameScene/CenterLayer/MailLayer.h"
#include "GameScene/HomePageLayer.h"

namespace {

// The one name serves as both arguments of the page's layout factory.
template <class Page>
void swapIn(const char* name, int z) {
    GameLayer* game = GameLayer::shareScene();
    Page* page = Page::createCCBNodeAndAnmitionmanage(name, name);
    // The page is built before anything is replaced, so if the layout or the root is missing the
    // current page stays.
    LM_GUARD(game != nullptr && page != nullptr);
    game->replayerLayer(page, z);
}

}  // namespace

void FriendsTabs::openFriends() { swapIn<FriendsLayer>("FriendsLayer", kListZ); }

void FriendsTabs::openRecommend() { swapIn<FriendsRecommendLayer>("FriendsRecommendLayer", kTabZ); }

void FriendsTabs::openRequests() { swapIn<FriendsRequestLayer>("FriendsRequestLayer", kTabZ); }

void FriendsTabs::openActivity() { swapIn<FriendsAcivityLayer>("FriendsAcivityLayer", kTabZ); }

void FriendsTabs::openMail() { swapIn<MailLayer>("MailLayer", kListZ); }

void FriendsTabs::goHome() { swapIn<HomePageLayer>("HomePageLayer", kListZ); }
