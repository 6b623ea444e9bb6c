// A new role's first story battle end to end: launched through the battle
// logic, decided and streamed by the bundled rules server over loopback,
// played back by the battle scene to its result panel, with the server's
// battle clock run along with the client's.
#include <string>

#include "GameData/CoreData.h"
#include "GameLayer.h"
#include "GameScene/TopLayer/RoleInfoBoardLayer.h"
#include "Logic/IndianaLogic.h"
#include "Logic/RoleLogic.h"
#include "PoCpp/role_pObject.h"
#include "WarScene/BattleEnd.h"
#include "WarScene/BattleResultObject.h"
#include "WarScene/BattlefieldSceneLayer.h"
#include "WarScene/dropObject.h"
#include "engine/scene/Label.h"
#include "engine/scene/Layer.h"
#include "server/store/RecordKeys.h"
#include "server/store/RoleEdit.h"
#include "support/PlayerTest.h"

namespace {

// The first node of the first story chapter.
constexpr int kFirstNode = 1011;
// The drop type of gold.
constexpr int kGoldDrop = 1;
constexpr double kFrame = 1.0 / 60;

}  // namespace

class BattleRoadTest : public PlayerTest {
protected:
    // The guide is over for this role, so the panel's touch returns.
    void prepareRole(gameserver::RoleEdit& edit) override {
        edit.state().meta.set(gameserver::keys::meta::kGuide, RoleLogic::kGuideOver);
    }
    void TearDown() override {
        // The scene goes, and its push receiver with it, while the network
        // is still there.
        if (scene() != nullptr) GameLayer::shareScene()->replayerLayerForNoAnimition(lumen::Layer::create());
        stepFrames(1);
        PlayerTest::TearDown();
    }

    static BattlefieldSceneLayer* scene() {
        GameLayer* game = GameLayer::shareScene();
        return game != nullptr ? dynamic_cast<BattlefieldSceneLayer*>(game->getCurrLayer()) : nullptr;
    }
    static BattleEnd* panel() {
        BattlefieldSceneLayer* page = scene();
        if (page == nullptr) return nullptr;
        for (lumen::Node* child : page->children()) {
            if (auto* end = dynamic_cast<BattleEnd*>(child)) return end;
        }
        return nullptr;
    }
    // Frames of the client and the server's battle clock, side by side,
    // with the replies and pushes that arrive between them.
    bool playUntil(const std::function<bool()>& done, double simulatedSeconds) {
        for (double t = 0; t < simulatedSeconds; t += kFrame) {
            if (done()) return true;
            server().advanceBattle(kFrame);
            pumpNetworkUntil([] { return true; });
            stepFrames(1, kFrame);
        }
        return done();
    }
    static std::string topBarGold() {
        auto* bar = findFirst<RoleInfoBoardLayer>(GameLayer::shareScene());
        auto* label = bar != nullptr ? dynamic_cast<lumen::Label*>(findMember(bar, "gold_ttf")) : nullptr;
        return label != nullptr ? label->getString() : std::string();
    }
};

TEST_F(BattleRoadTest, TheFirstStoryBattlePlaysToItsPanelAndTheTopBarShowsItsGold) {
    const role_pObject* role = CoreData::shareCoreData()->get_my_role_info();
    ASSERT_NE(role, nullptr);
    const int goldBefore = role->get_gold();

    IndianaLogic::share()->action_battle_copy(kFirstNode, 0);
    ASSERT_TRUE(pumpNetworkUntil([] { return scene() != nullptr; }));
    EXPECT_EQ(scene()->z(), IndianaLogic::kBattleZ);
    EXPECT_GT(scene()->get_battle_id(), 0);

    // The scene asks for the stage, deploys, starts it and plays what the
    // server streams, stage after stage, to the panel.
    ASSERT_TRUE(playUntil([] { return panel() != nullptr; }, 600)) << "state " << scene()->get_scene_state();
    BattleResultObject* result = panel()->get_result_object();
    ASSERT_NE(result, nullptr);
    EXPECT_EQ(result->get_battle_node_id(), kFirstNode);

    // What the result shows is what was credited: its gold and its gold drops.
    int gained = result->get_battle_result_gold();
    for (lumen::Ref* item : *result->get_battle_result_d_o_l()) {
        auto* drop = dynamic_cast<dropObject*>(item);
        if (drop != nullptr && drop->getdrop_config() != nullptr &&
            drop->getdrop_config()->getdrop_object_drop_type() == kGoldDrop)
            gained += drop->getdrop_count();
    }
    if (result->get_battle_result_rst() == 1) {
        EXPECT_GT(gained, 0);
    }
    ASSERT_TRUE(pumpNetworkUntil(
        [&] { return CoreData::shareCoreData()->get_my_role_info()->get_gold() == goldBefore + gained; }));
    stepFrames(1);
    EXPECT_EQ(topBarGold(), std::to_string(goldBefore + gained));
}
