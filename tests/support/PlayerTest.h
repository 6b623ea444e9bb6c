#pragma once
#include <functional>
#include <initializer_list>
#include <optional>
#include <string>
#include <utility>

#include "engine/base/RefPtr.h"
#include "server/RulesServerThread.h"
#include "server/store/RoleEdit.h"
#include "support/GameTest.h"
#include "support/ReplyProbe.h"

class RequestManager;

// A player on the home page: the game launched, the bundled rules server on
// a store of the test's own (its rules and tables, on its own thread, over
// loopback TCP), a new role made and logged in through the login road, its
// data loaded through the loading road, and the in-game root with the home
// page as the current screen, built at the fixture's start date
// (kStartEpoch), which the server's clock reads too. Every screen test
// starts from here.
//
// Giving the role records:
// - before the test, so that the home page is built on them: override
//   prepareRole(); it runs once in SetUp, on the server's thread, between
//   the role's creation and the first loading, and needs no reload;
// - during the test: seed() (or the seed... shorthands), then loadPlayer(),
//   which walks the loading road again. Screens opened after the reload
//   read the new state; one already open sees only what the notifications
//   of the merge tell it (a reload merges cards and equipment by id, so a
//   record the seed removed stays in the client's lists, as after a new
//   loading road in the game).
// Inside prepareRole() and seed() use the helpers of server/RoleSeeds.h
// (seeds::card, seeds::piece, seeds::items, seeds::chips) and setRole().
// Item chips are not part of the loading road: the client sees them when a
// chip screen asks for them.
class PlayerTest : public GameTest {
protected:
    // The channel's ticket the player signs in with, and the role's name.
    static constexpr const char* kTicket = "home-player";
    static constexpr const char* kRoleName = "Hero";

    using Change = RulesServerThread::Change;

    void SetUp() override;

    // The role's records before its first loading (see above); nothing by default.
    virtual void prepareRole(gameserver::RoleEdit&) {}

    // --- the login road
    // Connects, logs in, creates the role when the account has none (and
    // runs prepareRole()), loads the player and shows the in-game root.
    // The walk the login, role-creation and loading screens will take over.
    bool walkLoginRoad();
    // The loading road: the item list, role, card id list, team, role
    // detail and equipment id list queries in that order, then the card and
    // the equipment details by id in batches of 10; true when every reply came
    // with "ret" 0. The player state is filled by the queries' own result
    // steps. Walked again, it reloads the player.
    bool loadPlayer();
    // The card type of the first row of "create_role_card.json", the
    // starting card the role is made with.
    static int startingCardType();

    // --- seeding (the server's store; the client sees it after loadPlayer())
    // One edit of the role, saved in one transaction; false (and a test
    // failure) when the store refused it.
    bool seed(const Change& change);
    // Shorthands, one edit each; the new record's id (0 on a failure).
    int seedCard(int type, int level = 0);
    int seedEquipment(int type, int wearer = 0, int level = 0);
    int seedItems(int type, int count);
    int seedChips(int type, int count);
    // Role values by their record keys (gameserver::keys::role: kLevel,
    // kGold, kDiamonds, ...).
    using RoleValues = std::initializer_list<std::pair<const char*, int>>;
    bool seedRole(RoleValues values);
    static void setRole(gameserver::RoleEdit& edit, RoleValues values);

    // --- replies
    // A probe that waits with this fixture's pumpNetworkUntil.
    lumen::RefPtr<ReplyProbe> probe();
    // Sends with `send` and waits for the one reply under the manager's key.
    std::optional<ReplyProbe::Reply> exchange(RequestManager* manager, const std::string& key,
                                              const std::function<void()>& send);

    // Sends with `send` and runs frames until `name` is posted; the object
    // of its last post (null when none came, with a test failure).
    lumen::RefPtr<lumen::Ref> awaitPost(const char* name, const std::function<void()>& send);

    RulesServerThread& server() { return server_; }

private:
    // The id of the record `add` made; 0 (and a test failure) when the edit was not saved.
    int seedRecord(const std::function<int(gameserver::RoleEdit&)>& add);

    RulesServerThread server_;
};
