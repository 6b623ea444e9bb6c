#pragma once
// The tabs of one card's detail pages (the hub, the skill, nature and union
// pages): each opens the others as the current page of the in-game root,
// handing the formation screen's return on, and its back button leads to
// the card list or to the formation screen.
#include "GameLayer.h"
#include "GameScene/CenterLayer/E_ReturnLayer.h"
#include "engine/base/Guard.h"

class card_pObject;

class CardPageTabs {
public:
    // Where the pages lie on the in-game root: the detail pages, and the
    // formation screen a page returns to.
    static constexpr int kPageZ = 4;
    static constexpr int kTeamPageZ = 3;

    // Builds the page from its layout `name`, gives it the card (and return
    // layer 1 when `returnLayer` is 1) and swaps it in. Nothing without a card.
    template <class Page>
    static void open(const char* name, card_pObject* card, int returnLayer) {
        if (card == nullptr) return;
        GameLayer* game = GameLayer::shareScene();
        LM_GUARD(game != nullptr);
        Page* page = Page::createCCBNodeAndAnmitionmanage(name, name);
        LM_GUARD(page != nullptr);
        page->set_card_object(card);
        if (returnLayer == E_RETURN_TEAM) page->setReturnLayer(E_RETURN_TEAM);
        game->replayerLayer(page, kPageZ);
    }

    // Return layer 0: the card list, swapped in at `listZ`; 1: the
    // formation screen with the card as its return card; any other: nothing.
    static void back(int cardId, int returnLayer, int listZ);
};
