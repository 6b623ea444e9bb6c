// A new role's first story battle end to end: launched through the battle
// logic, decided and streamed by the bundled rules server over loopback,
// played back by the battle scene to its result panel, with the server's
// battle clock run along with the client's.
#include <string>

#include "GameData/CoreData.h"
#include "GameData/LoadConfig.h"
#include "GameLayer.h"
#include "GameScene/CenterLayer/NewInstanceSectionLayer.h"
#include "GameScene/CenterLayer/RewardOther.h"
#include "GameScene/TopLayer/RoleInfoBoardLayer.h"
#include "Logic/IndianaLogic.h"
#include "MainScene.h"
#include "NotificationNames.h"
#include "PoCpp/role_pObject.h"
#include "Util/VisibleRect.h"
#include "WarScene/BattleCard.h"
#include "WarScene/BattleEnd.h"
#include "WarScene/BattleEndUpgrade.h"
#include "WarScene/BattleResultObject.h"
#include "WarScene/BattlefeildCardLayer.h"
#include "WarScene/BattlefieldSceneLayer.h"
#include "WarScene/DamageLayer.h"
#include "WarScene/NewDamageNode.h"
#include "WarScene/RewardCard.h"
#include "WarScene/RewardItem.h"
#include "WarScene/RewardPiece.h"
#include "WarScene/dropObject.h"
#include "engine/scene/Label.h"
#include "server/store/RecordKeys.h"
#include "server/store/RoleEdit.h"
#include "support/BattlePlayerTest.h"
#include "support/NotificationRecorder.h"

namespace {

// The first node of the first story chapter.
constexpr int kFirstNode = 1011;
// The drop type of gold.
constexpr int kGoldDrop = 1;
// The chapter of the first story node, whose map the battle returns to.
constexpr int kFirstChapter = 1;

}  // namespace

class BattleRoadTest : public BattlePlayerTest {
protected:
    static BattleEndUpgrade* levelUp() {
        GameLayer* game = GameLayer::shareScene();
        if (game == nullptr) return nullptr;
        for (lumen::Node* child : game->children()) {
            if (auto* popup = dynamic_cast<BattleEndUpgrade*>(child)) return popup;
        }
        return nullptr;
    }
    static std::string topBarGold() {
        auto* bar = findFirst<RoleInfoBoardLayer>(GameLayer::shareScene());
        auto* label = bar != nullptr ? dynamic_cast<lumen::Label*>(findMember(bar, "gold_ttf")) : nullptr;
        return label != nullptr ? label->getString() : std::string();
    }
};

TEST_F(BattleRoadTest, TheFirstStoryBattlePlaysOnTheFieldToItsPanelAndReturnsToTheChaptersMapWithItsGold) {
    const role_pObject* role = CoreData::shareCoreData()->get_my_role_info();
    ASSERT_NE(role, nullptr);
    const int goldBefore = role->get_gold();

    IndianaLogic::share()->action_battle_copy(kFirstNode, 0);
    ASSERT_TRUE(pumpNetworkUntil([] { return scene() != nullptr; }));
    EXPECT_EQ(scene()->z(), IndianaLogic::kBattleZ);
    EXPECT_GT(scene()->get_battle_id(), 0);

    // The scene asks for the stage, deploys, starts it and plays what the
    // server streams, stage after stage, to the panel: on the field stand
    // the captain and the enemies, and the hits show their numbers.
    bool captainShown = false;
    bool enemyShown = false;
    bool numberShown = false;
    auto watch = [&] {
        BattlefeildCardLayer* field = scene() != nullptr ? scene()->cardLayer() : nullptr;
        if (field != nullptr) {
            for (lumen::Node* child : field->children()) {
                if (dynamic_cast<BattleCard*>(child) == nullptr) continue;
                const bool enemy = child->tag() >= BattlefeildCardLayer::kEnemyTagBase;
                (enemy ? enemyShown : captainShown) = true;
            }
            numberShown |=
                field->get_damage_layer() != nullptr && findFirst<NewDamageNode>(field->get_damage_layer()) != nullptr;
        }
        return panel() != nullptr;
    };
    ASSERT_TRUE(playUntil(watch, 600)) << "state " << scene()->get_scene_state();
    EXPECT_TRUE(captainShown);
    EXPECT_TRUE(enemyShown);
    EXPECT_TRUE(numberShown);
    BattleResultObject* result = panel()->get_result_object();
    ASSERT_NE(result, nullptr);
    EXPECT_EQ(result->get_battle_node_id(), kFirstNode);
    // A new role's captain alone wins the first story node.
    EXPECT_EQ(result->get_battle_result_rst(), BattleResultObject::kWon);

    // What the result shows is what was credited: its gold and its gold drops.
    const int gained = goldOf(result);
    if (result->get_battle_result_rst() == 1) {
        EXPECT_GT(gained, 0);
    }
    ASSERT_TRUE(pumpNetworkUntil(
        [&] { return CoreData::shareCoreData()->get_my_role_info()->get_gold() == goldBefore + gained; }));
    stepFrames(1);
    EXPECT_EQ(topBarGold(), std::to_string(goldBefore + gained));

    // The panel's touch goes back to the story chapter's map; the scene is gone.
    lumen::RefPtr<BattlefieldSceneLayer> battle = scene();
    tap(VisibleRect::center());
    stepFrames(1);
    auto* map = dynamic_cast<NewInstanceSectionLayer*>(GameLayer::shareScene()->getCurrLayer());
    ASSERT_NE(map, nullptr);
    EXPECT_EQ(map->get_chapter_id(), kFirstChapter);
    EXPECT_EQ(map->z(), IndianaLogic::kBattleZ);
    EXPECT_EQ(battle->parent(), nullptr);
    EXPECT_EQ(topBarGold(), std::to_string(goldBefore + gained));
}

TEST_F(BattleRoadTest, ARoleOnePointShortOfALevelSeesThePopupThenThePanelOfTheServersResult) {
    // A captain strong enough to win both stages, so the result has drops,
    // and a level-1 role one point short of level 2.
    const int levelOneExp = LoadConfig::loadRoleExpForLevel(1)->getrole_exp_upgrade_exp();
    ASSERT_TRUE(seed([levelOneExp](gameserver::RoleEdit& edit) {
        strengthenCards(edit);
        setRole(edit, {{gameserver::keys::role::kLevel, 1}, {gameserver::keys::role::kExp, levelOneExp - 1}});
    }));
    ASSERT_TRUE(loadPlayer());
    IndianaLogic::share()->action_battle_copy(kFirstNode, 0);
    ASSERT_TRUE(pumpNetworkUntil([] { return scene() != nullptr; }));
    // The popup comes first, and the panel only once it is closed.
    ASSERT_TRUE(playUntil([] { return levelUp() != nullptr || panel() != nullptr; }, 600))
        << "state " << scene()->get_scene_state();
    ASSERT_NE(levelUp(), nullptr);
    EXPECT_EQ(panel(), nullptr);
    EXPECT_EQ(CoreData::shareCoreData()->get_my_role_info()->get_level(), 2);
    const auto popupText = [](const char* member) {
        auto* label = dynamic_cast<lumen::Label*>(findMember(levelUp(), member));
        return label != nullptr ? label->getString() : std::string();
    };
    EXPECT_EQ(popupText("curr_ts_ttf"), std::to_string(LoadConfig::loadRoleExpForLevel(1)->getrole_exp_command()));
    EXPECT_EQ(popupText("next_ts_ttf"), std::to_string(LoadConfig::loadRoleExpForLevel(2)->getrole_exp_command()));
    tap(lumen::Point(160, 240));
    EXPECT_EQ(levelUp(), nullptr);
    ASSERT_TRUE(playUntil([] { return panel() != nullptr; }, 1)) << "state " << scene()->get_scene_state();
    BattleEnd* end = panel();
    BattleResultObject* result = end->get_result_object();
    ASSERT_NE(result, nullptr);

    const auto text = [end](const char* member) {
        auto* label = dynamic_cast<lumen::Label*>(findMember(end, member));
        return label != nullptr ? label->getString() : std::string();
    };
    EXPECT_EQ(text("exp_label"), std::to_string(result->get_battle_result_role_exp()));
    EXPECT_EQ(text("gold_label"), std::to_string(result->get_battle_result_gold()));
    EXPECT_EQ(text("card_exp_label"), std::to_string(result->get_battle_result_card_exp()));
    EXPECT_EQ(text("stone_label"), std::to_string(result->get_battle_result_stone()));

    // The server's drops have their rows, in type order now, and each of
    // the first ten shows at its place as the icon of its type.
    lumen::Node* award = findMember(end, "m_pShowAwardNode");
    ASSERT_NE(award, nullptr);
    lumen::Array* drops = result->get_battle_result_d_o_l();
    int previousType = 0;
    EXPECT_EQ(result->get_battle_result_rst(), BattleResultObject::kWon);
    ASSERT_GT(drops->count(), 0u);
    for (size_t i = 0; i < drops->count() && i < static_cast<size_t>(BattleEnd::kMaxIcons); ++i) {
        SCOPED_TRACE(i);
        auto* drop = dynamic_cast<dropObject*>(drops->at(i));
        ASSERT_TRUE(drop != nullptr && drop->getdrop_config() != nullptr);
        const int type = drop->getdrop_config()->getdrop_object_drop_type();
        EXPECT_LE(previousType, type);
        previousType = type;
        lumen::Node* place = award->childByTag(static_cast<int>(i) + 1);
        ASSERT_NE(place, nullptr);
        lumen::Node* icon = nullptr;
        for (lumen::Node* child : award->children()) {
            if (child != place && child->position().x == place->position().x &&
                child->position().y == place->position().y)
                icon = child;
        }
        const bool other = type == kGoldDrop || type == 2 || type == 3;
        EXPECT_EQ(dynamic_cast<RewardOther*>(icon) != nullptr, other) << "type " << type;
        EXPECT_EQ(dynamic_cast<RewardCard*>(icon) != nullptr, type == 20) << "type " << type;
        EXPECT_EQ(dynamic_cast<RewardItem*>(icon) != nullptr, type == 30) << "type " << type;
        EXPECT_EQ(dynamic_cast<RewardPiece*>(icon) != nullptr, type == 40) << "type " << type;
    }

    // The role's guide is over: the touch asks the scene to return.
    lumen::RefPtr<NotificationRecorder> heard = NotificationRecorder::create({BATTLEEND_NOTIFICATION});
    tap(lumen::Point(160, 240));
    EXPECT_EQ(heard->count(BATTLEEND_NOTIFICATION), 1u);
    EXPECT_FALSE(root()->getNewbieGuide());
}
