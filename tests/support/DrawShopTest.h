#pragma once
// The card-draw page on the in-game root over the scripted server: the page
// swapped in as the guide swaps it, the free draw's last time in the role
// detail, the draw replies scripted by the ids of their rows.
#include <cstdint>
#include <string>
#include <vector>

#include <json/value.h>

#include "GameData/CoreData.h"
#include "GameLayer.h"
#include "GameScene/CenterLayer/AwardCardNode.h"
#include "GameScene/CenterLayer/ShopLayer.h"
#include "GameScene/CenterLayer/TakeTenCardShowLayer.h"
#include "PoCpp/role_detail_pObject.h"
#include "support/ScriptedScreenTest.h"

class DrawShopTest : public ScriptedScreenTest {
protected:
    static constexpr int kDrawKind = 44;
    static constexpr int64_t kHour = 3600;
    // 23:00 on the fixture's first day.
    static constexpr int64_t kElevenPm = kStartEpoch + 11 * kHour;

    // The role detail's last free draw at `epoch` (0: never).
    static void setLastFreeDraw(int64_t epoch) {
        CoreData::shareCoreData()->set_my_role_detail(
            role_detail_pObject::createFromJson("{\"13\": " + std::to_string(epoch) + "}"));
    }
    ShopLayer* openShop() {
        ShopLayer* page = ShopLayer::createCCBNodeAndAnmitionmanage("ShopLayer", "ShopLayer");
        EXPECT_NE(page, nullptr);
        if (page == nullptr) return nullptr;
        GameLayer::shareScene()->replayerLayerForNoAnimition(page, GameLayer::kPageZ);
        stepFrames(2);
        return page;
    }
    // The draws answered with these rows of "card_take_object.json".
    void scriptDraw(const std::vector<int>& ids) {
        Json::Value data(Json::objectValue);
        data["ret"] = 0;
        data["id_array"] = Json::Value(Json::arrayValue);
        for (int id : ids) data["id_array"].append(id);
        script(gameserver::kAction, kDrawKind, data);
    }
    // The draws the server received, as {"id", "id2"} texts.
    std::vector<std::string> draws() const {
        std::vector<std::string> sent;
        for (const Json::Value& params : paramsOf(gameserver::kAction, kDrawKind)) {
            sent.push_back(std::to_string(params.get("id", -1).asInt()) + "/" +
                           (params.isMember("id2") ? std::to_string(params["id2"].asInt()) : "-"));
        }
        return sent;
    }
    // The ten-draw shows on the in-game root.
    static std::vector<TakeTenCardShowLayer*> tenShows() {
        std::vector<TakeTenCardShowLayer*> found;
        for (lumen::Node* child : GameLayer::shareScene()->children())
            if (auto* show = dynamic_cast<TakeTenCardShowLayer*>(child)) found.push_back(show);
        return found;
    }
    // A point of the window that no button of the shows covers.
    static lumen::Point emptyPoint() { return lumen::Point(300, 450); }
};
