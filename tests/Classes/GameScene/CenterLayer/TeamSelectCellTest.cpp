// The card list row, built from both packaged row files and from a row file
// that leaves members out.
#include <string>
#include <vector>

#include "GameScene/CenterLayer/TeamCard.h"
#include "GameScene/CenterLayer/TeamSelectCell.h"
#include "NotificationNames.h"
#include "PoCpp/card_pObject.h"
#include "support/CardWidgetsTest.h"
#include "support/NotificationRecorder.h"

namespace {

// Both row files are built under this one loader name; row() changes only the layout file it
// reads.
constexpr const char* kRowLoader = "TeamSelectCell";

// A card of type 101 with distinct figures; in_team as given.
card_pObject* cardOf(int type, int inTeam, int level = 12) {
    // The numeric keys are record fields. The row test reads them back as level 12 ("4"), hp 1200
    // ("8"), act 340 ("10"), def 150 ("12"), spd 95 ("18") and zdl 4321 ("25"). Because these
    // figures all differ, a label fed from the wrong field cannot pass by chance.
    return card_pObject::createFromJson("{\"0\": 77, \"2\": " + std::to_string(type) +
                                        ", \"4\": " + std::to_string(level) + ", \"6\": " + std::to_string(inTeam) +
                                        R"(, "8": 1200, "10": 340, "12": 150, "18": 95, "25": 4321})");
}

}  // namespace

// The tests build a row with row(), give it a card with set_card_type_object, have it drawn either
// by upload_value or by entering the stage, and then look up the row's members by their layout
// names.
class TeamSelectCellTest : public CardWidgetsTest {
protected:
    TeamSelectCell* row(const char* file = "TeamSelectCell") {
        TeamSelectCell* built = TeamSelectCell::createCCBNodeAndAnmitionmanage(file, kRowLoader);
        // ASSERT_NE would not compile here, since it needs a function returning void. A null row
        // is therefore reported and still handed to the caller.
        EXPECT_NE(built, nullptr);
        return built;
    }
    // The lookup is dereferenced unchecked, so ask only for members that the row's layout file
    // contains.
    static bool shown(lumen::Node* root, const std::string& member) { return findMember(root, member)->visible(); }
};

TEST_F(TeamSelectCellTest, ThePortraitSitsScaledAtTheCentreOfItsArea) {
    for (const char* file : {"TeamSelectCell", "NewTeamSelectCell"}) {
        SCOPED_TRACE(file);
        TeamSelectCell* cell = row(file);
        lumen::Node* area = findMember(cell, "card_sprite");
        TeamCard* portrait = cell->portrait();
        ASSERT_NE(portrait, nullptr);
        EXPECT_EQ(portrait->parent(), area);
        EXPECT_FLOAT_EQ(portrait->scaleX(), 0.45f);
        // The portrait is a child of the area, so its position is in the area's own coordinates
        // and the centre is half the content size.
        EXPECT_EQ(portrait->position(), lumen::Point(area->contentSize().width / 2, area->contentSize().height / 2));
    }
}

TEST_F(TeamSelectCellTest, TheRowShowsItsCardAndItsTeamMark) {
    struct Case {
        int inTeam;
        bool captain;
        const char* state;  // null: hidden
    };
    // The order matters because one row goes through all the cases. Mark 1 directly after 2 proves
    // the captain sprite is hidden again, and 0 after 3 proves the same for the state sprite. Mark
    // 4 stands for a value that gets neither sprite.
    const Case cases[] = {
        {2, true, nullptr},
        {1, false, "ui_duiwu_yishangzhen.png"},
        {3, false, "ui_duiwu_shouhuteam.png"},
        {0, false, nullptr},
        {4, false, nullptr},
    };
    // One row reused for every card, as a list reuses it.
    TeamSelectCell* cell = row();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.inTeam);
        cell->set_card_type_object(cardOf(101, c.inTeam));
        cell->upload_value();
        EXPECT_EQ(shown(cell, "captain_sprite"), c.captain);
        EXPECT_EQ(shown(cell, "state_sprite"), c.state != nullptr);
        if (c.state != nullptr) {
            EXPECT_EQ(imageOf(cell, "state_sprite"), c.state);
        }
    }
    // Every case used the same type and figures, so the labels can be checked once after the loop.
    // The name and the "5" in ts_ttf are not in the record; they follow from card type 101.
    EXPECT_EQ(textOf(cell, "name_ttf"), cardName(101));
    EXPECT_EQ(textOf(cell, "hp_ttf"), "1200");
    EXPECT_EQ(textOf(cell, "act_ttf"), "340");
    EXPECT_EQ(textOf(cell, "def_ttf"), "150");
    EXPECT_EQ(textOf(cell, "spd_ttf"), "95");
    EXPECT_EQ(textOf(cell, "ts_ttf"), "5");
    EXPECT_EQ(textOf(cell, "zdl_ttf"), "4321");
    EXPECT_EQ(textOf(cell, "m_pLevel"), "12");
    EXPECT_EQ(cell->portrait()->get_card_id(), 101);
    EXPECT_EQ(imageOf(cell->portrait(), "card_sprite"), "card_101.png");
}

TEST_F(TeamSelectCellTest, ItDrawsItselfOnEnteringOnlyWithACard) {
    TeamSelectCell* empty = row();
    // upload_value is not called in this test, so whatever the labels show was drawn on entering.
    // Without a card the name stays empty and the portrait keeps card id 0.
    putOnStage(empty);
    EXPECT_EQ(textOf(empty, "name_ttf"), "");
    EXPECT_EQ(empty->portrait()->get_card_id(), 0);

    TeamSelectCell* cell = row();
    cell->set_card_type_object(cardOf(103, 0, 30));
    putOnStage(cell);
    EXPECT_EQ(textOf(cell, "name_ttf"), cardName(103));
    EXPECT_EQ(textOf(cell, "m_pLevel"), "30");
}

TEST_F(TeamSelectCellTest, ACardOfAnUnknownTypeShowsItsFiguresWithoutAName) {
    TeamSelectCell* cell = row();
    // A known type is drawn first so that the name and ts_ttf hold something. On a fresh row the
    // empty name would prove nothing about clearing.
    cell->set_card_type_object(cardOf(101, 0));
    cell->upload_value();
    cell->set_card_type_object(cardOf(kUnknownType, 0, 7));
    cell->upload_value();
    EXPECT_EQ(textOf(cell, "name_ttf"), "");
    EXPECT_EQ(textOf(cell, "ts_ttf"), "0");
    EXPECT_EQ(textOf(cell, "m_pLevel"), "7");
}

TEST_F(TeamSelectCellTest, SellStateAndButtons) {
    TeamSelectCell* cell = row();
    cell->setSellState(true);
    EXPECT_TRUE(cell->isSelected());
    EXPECT_TRUE(shown(cell, "m_pSellSelect"));
    cell->setSellState(false);
    EXPECT_FALSE(cell->isSelected());
    EXPECT_FALSE(shown(cell, "m_pSellSelect"));

    cell->setCellBtnVisiable(false);
    for (const char* button : {"uplevel_btn", "view_btn", "m_pQuityBtn"}) EXPECT_FALSE(shown(cell, button)) << button;
    // select_btn is outside the group that setCellBtnVisiable switches, so it stays visible while
    // the other three are hidden.
    EXPECT_TRUE(shown(cell, "select_btn"));
    cell->setCellBtnVisiable(true);
    for (const char* button : {"uplevel_btn", "view_btn", "m_pQuityBtn"}) EXPECT_TRUE(shown(cell, button)) << button;
}

TEST_F(TeamSelectCellTest, EachButtonPostsItsNameWithTheRow) {
    TeamSelectCell* cell = row();
    cell->set_card_type_object(cardOf(101, 0));
    cell->setPosition(160, 240);
    putOnStage(cell);
    // The recorder listens to all four names at once, so a button that posted a second or a wrong
    // one of them would show up in names().
    lumen::RefPtr<NotificationRecorder> heard = NotificationRecorder::create(
        {TEAMSELECTCELL_ON_SELECT_CLICK, TEAMSELECTCELL_ON_CARD_CLICK, card_levelUp_click, card_qualityUp_click});
    struct Case {
        const char* handler;
        const char* posted;
    };
    const Case cases[] = {
        {"on_select_click", TEAMSELECTCELL_ON_SELECT_CLICK},
        {"on_card_click", TEAMSELECTCELL_ON_CARD_CLICK},
        {"on_levelUp_click", card_levelUp_click},
        {"on_qualityUp_click", card_qualityUp_click},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.handler);
        // Posts pile up in the recorder; without clearing, the second case would find two names
        // instead of one.
        heard->clear();
        ASSERT_TRUE(press(cell, c.handler));
        ASSERT_EQ(heard->names(), std::vector<std::string>{c.posted});
        // The posted object is the row itself, which is how a listener gets from the notification
        // to the card.
        auto* poster = dynamic_cast<TeamSelectCell*>(heard->posts()[0].object.get());
        ASSERT_EQ(poster, cell);
        EXPECT_EQ(poster->get_card_type_object()->get_card_type(), 101);
    }
}

TEST_F(TeamSelectCellTest, TheTeamPickerRowOffersOnlyItsPutInTeamButton) {
    TeamSelectCell* cell = row("NewTeamSelectCell");
    cell->setPosition(160, 240);
    putOnStage(cell);
    lumen::RefPtr<NotificationRecorder> heard =
        NotificationRecorder::create({TEAMSELECTCELL_ON_SELECT_CLICK, card_levelUp_click});
    for (const char* hidden : {"on_levelUp_click", "on_card_click", "on_qualityUp_click"}) {
        EXPECT_FALSE(press(cell, hidden)) << hidden;
    }
    // Its put-in-team button stands where the list row's select button does.
    lumen::Rect box = findMember(cell, "m_pEnterStageBtn")->worldBounds();
    // Half the size is added to the box's origin to tap its middle. The tap goes by position
    // rather than by handler name, so the button has to be reachable where it is drawn.
    tap(lumen::Point(box.origin.x + box.size.width / 2, box.origin.y + box.size.height / 2));
    ASSERT_EQ(heard->names(), std::vector<std::string>{TEAMSELECTCELL_ON_SELECT_CLICK});
    EXPECT_EQ(heard->posts()[0].object.get(), cell);
}

TEST_F(TeamSelectCellTest, ARowFileWithMembersLeftOutSkipsThem) {
    // Only the name, the level and the select button; no portrait area.
    writeLayout("NewTeamSelectCell", R"({"root": {"kind": "Node", "size": [310, 80], "children": [
      {"kind": "Label", "name": "name_ttf", "pos": [100, 60]},
      {"kind": "Label", "name": "m_pLevel", "pos": [160, 60]},
      {"kind": "Button", "name": "select_btn", "size": [44, 24], "pos": [280, 20], "handler": "on_select_click"}]}})");
    TeamSelectCell* cell = row("NewTeamSelectCell");
    ASSERT_NE(cell, nullptr);
    EXPECT_EQ(cell->portrait(), nullptr);
    // Mark 2 calls for the captain sprite, which this layout lacks, so drawing has to pass over a
    // missing member that it would otherwise show.
    cell->set_card_type_object(cardOf(102, 2, 40));
    putOnStage(cell);
    cell->upload_value();
    cell->setSellState(true);
    cell->setCellBtnVisiable(false);
    EXPECT_EQ(textOf(cell, "name_ttf"), cardName(102));
    EXPECT_EQ(textOf(cell, "m_pLevel"), "40");
    EXPECT_TRUE(cell->isSelected());
    // Skipping the absent members must also be silent: no check may have been logged by drawing,
    // selecting or hiding buttons.
    EXPECT_EQ(log_.checks(), 0u);
}
