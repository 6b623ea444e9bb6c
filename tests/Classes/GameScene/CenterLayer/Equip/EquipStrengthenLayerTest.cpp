// The strengthening popup of a piece: what it previews (level line, the
// first two gains, the cost) and when it blocks the strengthen buttons,
// a strengthen against the bundled server reaching the previewed value,
// and the crit number that a scripted reply floats over it.
#include <optional>
#include <string>
#include <vector>

#include "ControllScene/GuideTags.h"
#include "GameData/CoreData.h"
#include "GameData/equip_config.h"
#include "GameLayer.h"
#include "GameScene/CenterLayer/Equip/EquipStrengthenLayer.h"
#include "GameScene/CenterLayer/Equip/EquipSwitchCell.h"
#include "MsgObject/BaseReusltData.h"
#include "PoCpp/equip_pObject.h"
#include "PoCpp/role_pObject.h"
#include "Protocol/ActionManage.h"
#include "Protocol/SocketManager.h"
#include "engine/scene/Label.h"
#include "engine/scene/Sprite.h"
#include "engine/ui/Button.h"
#include "server/RoleSeeds.h"
#include "server/store/RecordKeys.h"
#include "support/PlayerTest.h"
#include "support/ScriptedServerTest.h"

namespace {

namespace role = gameserver::keys::role;

const lumen::Color3B kRed(255, 0, 0);
constexpr int kSwordType = 101;  // attack 40 + 10, +4 a level, quality 1

int requestsInFlight() { return SocketManager::getInstance()->overlayCount(); }

// The fixtures' lookup of a layout member, for the helpers below.
struct Members : EngineTest {
    using EngineTest::findMember;
};

std::string textOf(lumen::Node* popup, const std::string& member) {
    auto* label = dynamic_cast<lumen::Label*>(Members::findMember(popup, member));
    return label != nullptr ? label->getString() : "<no label " + member + ">";
}

bool isRed(lumen::Node* popup, const std::string& member) {
    lumen::Node* node = Members::findMember(popup, member);
    return node != nullptr && node->color() == kRed;
}

bool enabled(lumen::Node* popup, const std::string& member) {
    auto* button = dynamic_cast<lumen::Button*>(Members::findMember(popup, member));
    return button != nullptr && button->enabled();
}

// The popup opened by the strengthen button of an equipment row on the
// in-game root (the row holds the icon sheets, as the list beneath does).
EquipStrengthenLayer* openFor(int pieceId) {
    EquipSwitchCell* row = EquipSwitchCell::createCCBNodeAndAnmitionmanage("EquipSwitchCell", "EquipSwitchCell");
    if (row == nullptr) return nullptr;
    row->set_equip_id(pieceId);
    GameLayer::shareScene()->addChild(row);
    row->on_strengthen_click(nullptr, 0);
    return dynamic_cast<EquipStrengthenLayer*>(GameLayer::shareScene()->childByTag(kEquipStrengthenTag));
}

}  // namespace

class EquipStrengthenLayerTest : public PlayerTest {
protected:
    void prepareRole(gameserver::RoleEdit& edit) override {
        setRole(edit, {{role::kLevel, 20}, {role::kGold, 100000}});
        captain_ = edit.state().cards.records().begin()->first;
        sword_ = seeds::piece(edit, kSwordType, captain_);
    }
    void SetUp() override {
        PlayerTest::SetUp();
        ASSERT_TRUE(pumpNetworkUntil([] { return requestsInFlight() == 0; }));
    }
    static equip_pObject* piece(int id) { return EquipSwitchCell::pieceOf(id); }

    int captain_ = 0, sword_ = 0;
};

TEST_F(EquipStrengthenLayerTest, PreviewsTheNextLevelAndItsCostAndBlocksOnShortGoldOrTheRoleLevel) {
    struct Case {
        const char* name;
        int level, quality, roleLevel, gold;
        const char* levelLine;
        const char* goldLine;
        bool levelRed, goldRed, buttons;
    };
    const Case kCases[] = {
        {"level 99", 99, 1, 120, 100000, "强化等级: 99-> 100", "消耗金币: 20000", false, false, true},
        {"level 100", 100, 1, 120, 100000, "强化等级: 100", "消耗金币: 20200", false, false, true},
        {"quality 0", 5, 0, 20, 0, "强化等级: 5-> 6", "消耗金币: 0", false, false, true},
        {"gold equal to the cost", 4, 1, 20, 1000, "强化等级: 4-> 5", "消耗金币: 1000", false, false, true},
        {"gold one less", 4, 1, 20, 999, "强化等级: 4-> 5", "消耗金币: 1000", false, true, false},
        {"level equal to the role level", 20, 2, 20, 100000, "强化等级: 20-> 21", "消耗金币: 8400", true, false, false},
    };
    equipObject* row = equip_config::shareConfig()->query_equip_by_type_id(kSwordType);
    ASSERT_NE(row, nullptr);
    role_pObject* player = CoreData::shareCoreData()->get_my_role_info();
    ASSERT_NE(player, nullptr);
    for (const Case& c : kCases) {
        SCOPED_TRACE(c.name);
        row->setequip_quality(c.quality);
        piece(sword_)->set_strengthen_level(c.level);
        player->set_level(c.roleLevel);
        player->set_gold(c.gold);
        EquipStrengthenLayer* popup = openFor(sword_);
        ASSERT_NE(popup, nullptr);
        EXPECT_EQ(popup->z(), 4);
        EXPECT_EQ(textOf(popup, "_label_level"), c.levelLine);
        EXPECT_EQ(textOf(popup, "_label_gold"), c.goldLine);
        EXPECT_EQ(isRed(popup, "_label_level"), c.levelRed);
        EXPECT_EQ(isRed(popup, "_label_gold"), c.goldRed);
        EXPECT_EQ(enabled(popup, "_btn_strengthen"), c.buttons);
        EXPECT_EQ(enabled(popup, "_btn_strengthen_to_top"), c.buttons);
        // The attack as the server sent it, and one level's gain on it.
        EXPECT_EQ(textOf(popup, "_label_p1"), "攻击: 50 -> 54");
        EXPECT_EQ(textOf(popup, "_label_p2"), "");
        ASSERT_TRUE(press(popup, "on_back_click"));
        EXPECT_EQ(GameLayer::shareScene()->childByTag(kEquipStrengthenTag), nullptr);
    }
}

TEST_F(EquipStrengthenLayerTest, ShowsTheFirstTwoGainsInStatOrder) {
    equipObject* row = equip_config::shareConfig()->query_equip_by_type_id(kSwordType);
    ASSERT_NE(row, nullptr);
    // Defence, hp and attack: hp comes first, defence is left out.
    row->setequip_strengthen_defense(3);
    row->setequip_strengthen_hp(30);
    piece(sword_)->set_hp(7);
    EquipStrengthenLayer* popup = openFor(sword_);
    ASSERT_NE(popup, nullptr);
    EXPECT_EQ(textOf(popup, "_label_p1"), "生命: 7 -> 37");
    EXPECT_EQ(textOf(popup, "_label_p2"), "攻击: 50 -> 54");
    auto* icon = dynamic_cast<lumen::Sprite*>(findMember(popup, "_equip_icon"));
    ASSERT_NE(icon, nullptr);
    EXPECT_EQ(icon->imageName(), "equip_101.png");
    EXPECT_FALSE(textOf(popup, "_label_equip_name").empty());
}

TEST_F(EquipStrengthenLayerTest, AStrengthenRaisesTheAttackToThePreviewAndToTheTopStopsAtTheRoleLevel) {
    EquipStrengthenLayer* popup = openFor(sword_);
    ASSERT_NE(popup, nullptr);
    // Base 40 and add 10 of the type, as the server totals the piece.
    ASSERT_EQ(textOf(popup, "_label_p1"), "攻击: 50 -> 54");
    ASSERT_EQ(textOf(popup, "_label_gold"), "消耗金币: 200");
    const int goldBefore = CoreData::shareCoreData()->get_my_role_info()->get_gold();

    ASSERT_TRUE(press(popup, "on_strengthen_click"));
    ASSERT_TRUE(pumpNetworkUntil([this] {
        return requestsInFlight() == 0 && piece(sword_) != nullptr && piece(sword_)->get_strengthen_level() == 1;
    }));
    EXPECT_EQ(piece(sword_)->get_attack(), 54);
    EXPECT_EQ(CoreData::shareCoreData()->get_my_role_info()->get_gold(), goldBefore - 200);
    // The popup follows the list's piece of its id.
    EXPECT_EQ(popup->get_equip_object(), piece(sword_));
    EXPECT_EQ(textOf(popup, "_label_level"), "强化等级: 1-> 2");
    EXPECT_EQ(textOf(popup, "_label_p1"), "攻击: 54 -> 58");
    EXPECT_EQ(textOf(popup, "_label_gold"), "消耗金币: 400");

    // To the top: every level up to the role's 20, 400 + 600 + ... + 4000.
    ASSERT_TRUE(press(popup, "on_strengthen_to_top_click"));
    ASSERT_TRUE(pumpNetworkUntil([this] {
        return requestsInFlight() == 0 && piece(sword_) != nullptr && piece(sword_)->get_strengthen_level() == 20;
    }));
    EXPECT_EQ(piece(sword_)->get_attack(), 50 + 20 * 4);
    EXPECT_EQ(CoreData::shareCoreData()->get_my_role_info()->get_gold(), goldBefore - 200 * (20 * 21 / 2));
    EXPECT_EQ(textOf(popup, "_label_p1"), "攻击: 130 -> 134");
    EXPECT_TRUE(isRed(popup, "_label_level"));
    EXPECT_FALSE(enabled(popup, "_btn_strengthen"));
    EXPECT_FALSE(enabled(popup, "_btn_strengthen_to_top"));
}

// The crit number, from scripted strengthen replies.
class EquipStrengthenCritTest : public ScriptedServerTest {
protected:
    static constexpr int kPieceId = 7;
    static constexpr int kStrengthenKind = 47;

    void SetUp() override {
        ScriptedServerTest::SetUp();
        showGamePastTheGuide();
        CoreData* data = CoreData::shareCoreData();
        data->set_my_role_info(role_pObject::createFromJson(R"({"0": 1, "3": 20, "9": 100000})"));
        lumen::Array* pieces = lumen::Array::create();
        pieces->append(equip_pObject::createFromJson(R"({"0": 7, "3": 101, "4": 0, "6": 50})"));
        data->set_my_equip_list(pieces);
    }

    // The numbers floating over the popup: its labels outside the layout.
    static std::vector<lumen::Label*> critLabels(EquipStrengthenLayer* popup) {
        std::vector<lumen::Label*> found;
        for (lumen::Node* child : popup->children()) {
            auto* label = dynamic_cast<lumen::Label*>(child);
            if (label != nullptr && label->fontSize() == EquipStrengthenLayer::kCritFontSize) found.push_back(label);
        }
        return found;
    }

    // Presses strengthen and answers its request with this reply text;
    // returns once the reply has reached the handlers of its key, or has
    // been dropped as unreadable.
    void strengthenAnswered(EquipStrengthenLayer* popup, const std::string& reply, bool readable = true) {
        server_.scriptNoReply(gameserver::kAction, kStrengthenKind);
        lumen::RefPtr<ReplyProbe> ear = probe();
        ear->listen(ActionManage::shareManager(), KIND_KEY(ACTION_EQUIP_STRENGTHEN));
        const size_t index = server_.requests().size();
        ASSERT_TRUE(press(popup, "on_strengthen_click"));
        const std::optional<Received> sent = server_.waitForRequest(index);
        expectSent(sent, gameserver::kAction, kStrengthenKind, R"({"id": 7})");
        ASSERT_TRUE(sent.has_value());
        ASSERT_TRUE(server_.sendFrame(gameserver::kAction, sent->number, reply));
        if (readable) {
            ASSERT_TRUE(ear->waitFor(1).has_value());
        } else {
            ASSERT_TRUE(pumpNetworkUntil([this] { return log_.contains("reply dropped"); }));
        }
    }
};

TEST_F(EquipStrengthenCritTest, OnlyAPositiveIntegerCritBesideTheLevelFloatsItsNumber) {
    struct Case {
        const char* name;
        const char* data;  // the reply's "data"
        bool alert;
        bool readable = true;
    };
    const Case kCases[] = {
        {"crit 0", R"({"ret": 0, "crit": 0, "equip_l": 1})", false},
        {"crit negative", R"({"ret": 0, "crit": -2, "equip_l": 1})", false},
        {"crit absent", R"({"ret": 0, "equip_l": 1})", false},
        {"level absent", R"({"ret": 0, "crit": 3})", false},
        {"crit a text", R"({"ret": 0, "crit": "3", "equip_l": 1})", false},
        {"crit a fraction", R"({"ret": 0, "crit": 3.5, "equip_l": 1})", false},
        {"refused", R"({"ret": 100002, "crit": 3, "equip_l": 1})", true},
        // Dropped before any handler: the popup stays as it was.
        {"data no JSON object", R"("{\"crit\": 3, \"equip_l\": 1}")", false, false},
    };
    for (const Case& c : kCases) {
        SCOPED_TRACE(c.name);
        EquipStrengthenLayer* popup = openFor(kPieceId);
        ASSERT_NE(popup, nullptr);
        const size_t alerts = alertTexts().size();
        strengthenAnswered(popup, std::string(R"({"action_type": 47, "params": {"id": 7}, "data": )") + c.data + "}",
                           c.readable);
        EXPECT_TRUE(critLabels(popup).empty());
        const std::vector<std::string> shown = alertTexts();
        ASSERT_EQ(shown.size(), alerts + (c.alert ? 1 : 0));
        if (c.alert) {
            EXPECT_EQ(shown.back(), errorText());
        }
        // Redrawn with the piece as it was.
        EXPECT_EQ(textOf(popup, "_label_level"), "强化等级: 0-> 1");
        popup->on_back_click(nullptr, 0);
    }

    // A whole "data" text that is no JSON, handed to the handlers (the
    // reply's reading lists no member names in it).
    EquipStrengthenLayer* popup = openFor(kPieceId);
    ASSERT_NE(popup, nullptr);
    log_.expectCheck("NodexJson.cpp", "jsonParserAllKey");
    ActionManage::shareManager()->wakeUpTargetSinvocation(KIND_KEY(ACTION_EQUIP_STRENGTHEN),
                                                          BaseReusltData::create(R"({"data": "crit 3"})"));
    EXPECT_TRUE(critLabels(popup).empty());
    EXPECT_EQ(textOf(popup, "_label_level"), "强化等级: 0-> 1");
}

TEST_F(EquipStrengthenCritTest, ACritOfThreeFloatsPlusThreeUpFromTheLowerQuarterAndIsGoneAfterTwoPointEightSeconds) {
    EquipStrengthenLayer* popup = openFor(kPieceId);
    ASSERT_NE(popup, nullptr);
    strengthenAnswered(popup,
                       R"({"action_type": 47, "params": {"id": 7}, "data": {"ret": 0, "crit": 3, "equip_l": 1}})");
    std::vector<lumen::Label*> labels = critLabels(popup);
    ASSERT_EQ(labels.size(), 1u);
    EXPECT_EQ(labels[0]->getString(), "+3");
    EXPECT_EQ(labels[0]->color(), kRed);
    EXPECT_EQ(labels[0]->anchor(), lumen::Point(0.5f, 0));
    advance(2.8);
    EXPECT_TRUE(critLabels(popup).empty());

    // Its course, timed from the reply of the one-click strengthen (the
    // same handler, under the other reply key).
    ActionManage::shareManager()->wakeUpTargetSinvocation(
        KIND_KEY(ACTION_EQUIP_STRENGTHEN_TO_TOP),
        BaseReusltData::create(R"({"data": {"ret": 0, "crit": 3, "equip_l": 5}})"));
    labels = critLabels(popup);
    ASSERT_EQ(labels.size(), 1u);
    lumen::RefPtr<lumen::Label> crit = labels[0];
    // (0.5 x 320, 0.25 x 480), unseen while it waits.
    EXPECT_EQ(crit->position(), lumen::Point(160, 120));
    EXPECT_EQ(crit->opacity(), 0);
    advance(1.25);
    EXPECT_EQ(crit->position(), lumen::Point(160, 120));
    EXPECT_EQ(crit->opacity(), 0);
    // Halfway up: half of 0.75 x 480 risen, half faded from full.
    advance(0.05 + 0.75);
    EXPECT_TRUE(crit->visible());
    EXPECT_NEAR(crit->position().y, 120 + 180, 1);
    EXPECT_NEAR(crit->opacity(), 128, 2);
    EXPECT_EQ(crit->parent(), popup);
    advance(0.75 + 0.01);
    EXPECT_EQ(crit->parent(), nullptr);
    EXPECT_TRUE(critLabels(popup).empty());
}
