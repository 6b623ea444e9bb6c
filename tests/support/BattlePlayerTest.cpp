/*
 * Runs a battle by stepping the server's battle clock and the client's frames in turn, and gives
 * tests a view of what the client shows meanwhile. playUntil() drives both sides. The lookups
 * start from the in-game root: scene() takes its current page if that is a battle, and panel()
 * searches that page. Both give null when there is nothing to find, so they can serve as
 * conditions for playUntil().
 */
#include "support/BattlePlayerTest.h"

#include <vector>

#include "GameData/CoreData.h"
#include "GameLayer.h"
#include "Logic/RoleLogic.h"
#include "PoCpp/role_pObject.h"
#include "Protocol/SocketManager.h"
#include "WarScene/BattleEnd.h"
#include "WarScene/BattleResultObject.h"
#include "WarScene/BattlefieldSceneLayer.h"
#include "WarScene/dropObject.h"
#include "engine/scene/Layer.h"
#include "server/store/RecordKeys.h"

namespace {

// The drop type of gold.
constexpr int kGoldDrop = 1;

}  // namespace

void BattlePlayerTest::prepareRole(gameserver::RoleEdit& edit) {
    edit.state().meta.set(gameserver::keys::meta::kGuide, RoleLogic::kGuideOver);
}

void BattlePlayerTest::TearDown() {
    // The scene goes, and its push receiver with it, while the network is
    // still there.
    if (scene() != nullptr) GameLayer::shareScene()->replayerLayerForNoAnimition(lumen::Layer::create());
    stepFrames(1);
    PlayerTest::TearDown();
}

void BattlePlayerTest::strengthenCards(gameserver::RoleEdit& edit) {
    // The ids are copied first so that modify() is not called on the list while its records are
    // being walked. They come from that same list, so modify() finds a record for each.
    std::vector<int> ids;
    for (const auto& record : edit.state().cards.records()) ids.push_back(record.first);
    for (int id : ids) (*edit.state().cards.modify(id))[gameserver::keys::card::kLevel] = kStrongLevel;
}

role_pObject* BattlePlayerTest::myRole() { return CoreData::shareCoreData()->get_my_role_info(); }

int BattlePlayerTest::requestsInFlight() { return SocketManager::getInstance()->overlayCount(); }

// Null has two meanings here: there is no in-game root yet, or its current page is something other
// than a battle.
BattlefieldSceneLayer* BattlePlayerTest::scene() {
    GameLayer* game = GameLayer::shareScene();
    return game != nullptr ? dynamic_cast<BattlefieldSceneLayer*>(game->getCurrLayer()) : nullptr;
}

BattleEnd* BattlePlayerTest::panel() {
    BattlefieldSceneLayer* page = scene();
    if (page == nullptr) return nullptr;
    // Only direct children of the page are searched.
    for (lumen::Node* child : page->children()) {
        if (auto* end = dynamic_cast<BattleEnd*>(child)) return end;
    }
    return nullptr;
}

// A result of 100 gold with a gold drop of 20 and one drop of another type gives 120. Drops
// without a config are passed over, since their type cannot be known.
int BattlePlayerTest::goldOf(BattleResultObject* result) {
    int gold = result->get_battle_result_gold();
    for (lumen::Ref* item : *result->get_battle_result_d_o_l()) {
        auto* drop = dynamic_cast<dropObject*>(item);
        if (drop != nullptr && drop->getdrop_config() != nullptr &&
            drop->getdrop_config()->getdrop_object_drop_type() == kGoldDrop)
            gold += drop->getdrop_count();
    }
    return gold;
}

// `done` is checked before each step and once more after the last, so a condition met by the final
// step still counts, and a time of 0 checks it once without stepping. With 0.04 seconds the steps
// start at 0, 1/60 and 2/60, which makes three.
bool BattlePlayerTest::playUntil(const std::function<bool()>& done, double simulatedSeconds) {
    for (double t = 0; t < simulatedSeconds; t += kFrame) {
        if (done()) return true;
        // The server moves first, so what it sends for this step can be handled before the client
        // draws the matching frame.
        server().advanceBattle(kFrame);
        // The condition holds from the start, so no particular reply is waited for.
        pumpNetworkUntil([] { return true; });
        stepFrames(1, kFrame);
    }
    return done();
}
