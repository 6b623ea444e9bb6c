// The invited-friend popup against the bundled server over loopback, with
// a second player made the player's friend: the friend's row with her
// name and her captain card (not her other team card), and a stranger
// left out.
#include <gtest/gtest.h>

#include <string>

#include "GameData/CoreData.h"
#include "GameLayer.h"
#include "GameScene/CenterLayer/InvideInTeamCell.h"
#include "GameScene/CenterLayer/InvideInTeamLayer.h"
#include "GameScene/CenterLayer/TeamCard.h"
#include "PoCpp/role_pObject.h"
#include "Protocol/SocketManager.h"
#include "engine/scene/Label.h"
#include "engine/ui/TableView.h"
#include "server/OtherRole.h"
#include "server/RoleSeeds.h"
#include "server/rules/social/SocialSupport.h"
#include "server/store/RecordKeys.h"
#include "support/PlayerTest.h"

namespace {

constexpr int kStage = 1011;
// The friend's team member beside her captain, and its level.
constexpr int kMemberType = 10033;
constexpr int kMemberLevel = 6;
// A new role's first card leads its team; the friend's is raised to this level.
constexpr int kCaptainCard = 1;
constexpr int kCaptainLevel = 9;

int requestsInFlight() { return SocketManager::getInstance()->overlayCount(); }

}  // namespace

class InvideInTeamRoadTest : public PlayerTest {};

TEST_F(InvideInTeamRoadTest, TheFriendShowsWithHerCaptainCardAndAStrangerIsLeftOut) {
    OtherRole ann(server(), "ann", "Ann");
    OtherRole bob(server(), "bob", "Bob");
    ASSERT_TRUE(ann.ok());
    ASSERT_TRUE(bob.ok());
    const int64_t me = CoreData::shareCoreData()->get_my_role_info()->get_account_id();
    ASSERT_TRUE(server().edit("ann", [&](gameserver::RoleEdit& e) {
        seeds::card(e, kMemberType, kMemberLevel, gameserver::keys::card::kMember);
        (*e.state().cards.modify(kCaptainCard))[gameserver::keys::card::kLevel] = kCaptainLevel;
        gameserver::SocialSupport::addFriend(e.state(), ann.id(), me);
        gameserver::RoleState* mine = e.other(me);
        if (mine != nullptr) gameserver::SocialSupport::addFriend(*mine, me, ann.id());
    }));

    InvideInTeamLayer* popup =
        InvideInTeamLayer::createCCBNodeAndAnmitionmanage("InvideInTeamLayer", "InvideInTeamLayer");
    ASSERT_NE(popup, nullptr);
    popup->set_battle_stage_id(kStage);
    popup->set_battle_type(E_BATTLE_TYPE_COPY);
    GameLayer::shareScene()->addChild(popup);
    stepFrames(1);
    ASSERT_TRUE(pumpNetworkUntil([] { return requestsInFlight() == 0; }));
    finishTimelines(popup);

    lumen::TableView* table = popup->tableView();
    ASSERT_NE(table, nullptr);
    ASSERT_EQ(popup->numberOfCells(table), 1u);
    auto* row = dynamic_cast<InvideInTeamCell*>(cellRow(table, 0));
    ASSERT_NE(row, nullptr);
    auto* name = dynamic_cast<lumen::Label*>(findMember(row, "name_ttf"));
    ASSERT_NE(name, nullptr);
    EXPECT_EQ(name->getString(), "Ann");
    EXPECT_EQ(row->get_captian_card_type(), ann.id());
    TeamCard* portrait = findFirst<TeamCard>(row);
    ASSERT_NE(portrait, nullptr);
    EXPECT_EQ(portrait->get_card_id(), startingCardType());
    auto* level = dynamic_cast<lumen::Label*>(findMember(row, "card_lvl_ttf"));
    ASSERT_NE(level, nullptr);
    EXPECT_EQ(level->getString(), std::to_string(kCaptainLevel));
}
