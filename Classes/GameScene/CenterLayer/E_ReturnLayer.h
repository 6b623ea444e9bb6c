#pragma once

// Where a card detail page's back button leads.
enum E_ReturnLayer : int {
    E_RETURN_CARD_LIST = 0,  // the card list (the default)
    E_RETURN_TEAM = 1,       // the formation page, with the card selected
};
