#pragma once
#include <functional>

#include "server/store/RoleEdit.h"
#include "support/PlayerTest.h"

class BattleEnd;
class BattleResultObject;
class BattlefieldSceneLayer;
class role_pObject;

// A player past the newbie guide whose battles the bundled server decides
// and streams and the battle scene plays back: the frames of the client
// and the server's battle clock run side by side, and the result panel's
// touch goes back to the page the battle came from.
class BattlePlayerTest : public PlayerTest {
protected:
    // A card level that wins the first story node and the tower's first floor.
    static constexpr int kStrongLevel = 80;
    static constexpr double kFrame = 1.0 / 60;

    // The guide is over for this role, so the panel's touch returns.
    void prepareRole(gameserver::RoleEdit& edit) override;
    void TearDown() override;

    // Every card of the role at kStrongLevel.
    static void strengthenCards(gameserver::RoleEdit& edit);

    // The player's role record as the client holds it.
    static role_pObject* myRole();
    // The requests waiting for their replies (the waiting overlay's count).
    static int requestsInFlight();

    // The battle scene when it is the in-game root's current page.
    static BattlefieldSceneLayer* scene();
    // The scene's result panel once it shows.
    static BattleEnd* panel();
    // The gold a result pays: its own and that of its gold drops.
    static int goldOf(BattleResultObject* result);
    // Frames of the client and the server's battle clock, side by side,
    // with the replies and pushes that arrive between them, until `done`
    // holds or `simulatedSeconds` have passed.
    bool playUntil(const std::function<bool()>& done, double simulatedSeconds);
};
