// The level-up popup: the role's values before and after its new level,
// and its closing touch.
#include <string>
#include <vector>

#include "GameData/CoreData.h"
#include "MainScene.h"
#include "NotificationNames.h"
#include "PoCpp/role_pObject.h"
#include "WarScene/BattleEndUpgrade.h"
#include "engine/scene/Label.h"
#include "support/GameTest.h"
#include "support/NotificationRecorder.h"

namespace {

// Levels 1, 4 and 5; level 5 adds 5 stamina and 4 activity.
constexpr const char* kRoleLevels = R"([
    {"id": 1, "add_stamina": 0, "add_activity": 0, "add_max_card_count": 30, "command": 8, "add_max_friend_count": 5},
    {"id": 4, "add_stamina": 3, "add_activity": 2, "add_max_card_count": 40, "command": 12, "add_max_friend_count": 8},
    {"id": 5, "add_stamina": 5, "add_activity": 4, "add_max_card_count": 45, "command": 14, "add_max_friend_count": 9}
])";

// Each name is looked up on the popup as a member, and the order is a contract: labelsOf() answers
// in this order, so a case's expected list must give the old and the new value of stamina,
// activity, cards, command and friends in turn. A name added here needs a further entry in every
// expected list, laidOut's count of ten included.
const char* const kMembers[] = {"curr_hp_ttf",      "next_hp_ttf",     "curr_acvitity_ttf", "next_acvitity_ttf",
                                "curr_card_ttf",    "next_card_ttf",   "curr_ts_ttf",       "next_ts_ttf",
                                "curr_friends_ttf", "next_friends_ttf"};

}  // namespace

class BattleEndUpgradeTest : public GameTest {
protected:
    // The level table is written and the file cache emptied before launch(), so that the game
    // starts on these three rows and not on a copy of role_exp.json read earlier.
    void SetUp() override {
        GameTest::SetUp();
        writeWritable("Json/role_exp.json", kRoleLevels);
        engine().files().purgeCache();
        launch();
        setAsideLoginScreen();
        stepFrames(1);
    }
    // CoreData is shared, so a role left in it would still be there for the next test; it is
    // dropped before the base class takes the game down.
    void TearDown() override {
        CoreData::shareCoreData()->set_my_role_info(nullptr);
        GameTest::TearDown();
    }

    // Gives null when the popup cannot be built, and then nothing is put on the stage; callers
    // assert on the result before using it.
    BattleEndUpgrade* showPopup() {
        BattleEndUpgrade* popup =
            BattleEndUpgrade::createCCBNodeAndAnmitionmanage(BattleEndUpgrade::kFile, BattleEndUpgrade::kFile);
        if (popup != nullptr) putOnStage(popup, root(), 999);
        return popup;
    }
    // The ten labels, in kMembers' order ("curr", "next" of each value).
    static std::vector<std::string> labelsOf(lumen::Node* popup) {
        std::vector<std::string> out;
        for (const char* member : kMembers) {
            auto* label = dynamic_cast<lumen::Label*>(findMember(popup, member));
            // A member that is missing or is no label gives a text with its name instead of a null
            // access, so the failed comparison says which one it was.
            out.push_back(label != nullptr ? label->getString() : std::string("(no label ") + member + ")");
        }
        return out;
    }
};

TEST_F(BattleEndUpgradeTest, ThePopupShowsTheValuesBeforeAndAfterTheNewLevel) {
    struct Case {
        const char* name;
        const char* role;  // null: no role
        std::vector<std::string> labels;
    };
    const std::vector<std::string> laidOut(10);
    // In the first case the left stamina is 60 - 5 = 55 and the left activity 30 - 4 = 26, both
    // taken back from the role with level 5's additions. The other left values, 40, 12 and 8, are
    // read straight from level 4's row.
    const Case cases[] = {
        {"level 5 with stamina 60: the left from level 4's row and the role less level 5's additions",
         R"({"3": 5, "5": 60, "7": 30})",
         {"55", "60", "26", "30", "40", "45", "12", "14", "8", "9"}},
        {"level 1 has no row before it: the left as laid out",
         R"({"3": 1, "5": 40, "7": 20})",
         {"", "40", "", "20", "", "30", "", "8", "", "5"}},
        {"a level without its row: everything as laid out", R"({"3": 7, "5": 60, "7": 30})", laidOut},
        {"no role", nullptr, laidOut},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The role has to be in place before showPopup(), as the labels are read right after it
        // with no frame between. Setting null also clears the role of the case before.
        CoreData::shareCoreData()->set_my_role_info(c.role != nullptr ? role_pObject::createFromJson(c.role) : nullptr);
        BattleEndUpgrade* popup = showPopup();
        ASSERT_NE(popup, nullptr);
        EXPECT_EQ(labelsOf(popup), c.labels);
        popup->detach(true);
    }
}

TEST_F(BattleEndUpgradeTest, TheFirstTouchClosesThePopupAndASecondFindsNothing) {
    CoreData::shareCoreData()->set_my_role_info(role_pObject::createFromJson(R"({"3": 5, "5": 60})"));
    lumen::RefPtr<NotificationRecorder> heard = NotificationRecorder::create({battle_levelup_close});
    // The reference keeps the popup alive after its closing touch, so that its parent can still be
    // asked for.
    lumen::RefPtr<BattleEndUpgrade> popup = showPopup();
    ASSERT_NE(popup, nullptr);
    const lumen::Point centre(160, 240);

    // A touch that only begins closes nothing.
    EXPECT_EQ(touchBegin(centre), std::vector<lumen::Ref*>{popup.get()});
    EXPECT_EQ(heard->count(battle_levelup_close), 0u);
    EXPECT_EQ(popup->parent(), root());
    touchEnd(centre);
    EXPECT_EQ(heard->count(battle_levelup_close), 1u);
    EXPECT_EQ(popup->parent(), nullptr);

    EXPECT_TRUE(tap(centre).empty());
    EXPECT_EQ(heard->count(battle_levelup_close), 1u);
}
