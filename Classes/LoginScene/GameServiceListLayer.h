#pragma once
#include <string>

#include "BanPenetrateTouchLayer.h"

namespace lumen {
class Array;
}

// The server list popup over the login screen: one row per game server.
// (Its least form: the list popup is built with its layout file.)
class GameServiceListLayer : public BanPenetrateTouchLayer {
public:
    // Null while the popup has no layout file.
    static GameServiceListLayer* createCCBNodeAndAnmitionmanage(const std::string&, const std::string&) {
        return nullptr;
    }
    void reloadTableList(lumen::Array*) {}
};
