/*
 * Leaves a detail page by building the destination anew and swapping it into the in-game root; the
 * return layer picks the destination.
 */
#include "GameScene/CenterLayer/CardPageTabs.h"

#include "GameScene/CenterLayer/CardSelectLayer.h"
#include "GameScene/CenterLayer/TeamLayer.h"

void CardPageTabs::back(int cardId, int returnLayer, int listZ) {
    GameLayer* game = GameLayer::shareScene();
    LM_GUARD(game != nullptr);
    switch (returnLayer) {
        case E_RETURN_CARD_LIST:
            game->replayerLayer(CardSelectLayer::createCCBNodeAndAnmitionmanage("CardSelectLayer", "CardSelectLayer"),
                                listZ);
            break;
        case E_RETURN_TEAM: {
            TeamLayer* team = TeamLayer::createCCBNodeAndAnmitionmanage("TeamLayer", "TeamLayer");
            LM_GUARD(team != nullptr);
            // Set before the swap, so the formation screen already knows the card when it becomes
            // the current page.
            team->set_return_card_id(cardId);
            game->replayerLayer(team, kTeamPageZ);
            break;
        }
        default: break;
    }
}
