// The battle's result panel: what it shows for each kind of battle from the
// result record, the packaged drop table and a tower table, and where its touch
// leads.
#include <functional>
#include <string>
#include <vector>

#include "ControllScene/NewbieGuideLayer.h"
#include "GameScene/CenterLayer/RewardOther.h"
#include "Logic/IndianaLogic.h"
#include "MainScene.h"
#include "NotificationNames.h"
#include "PoCpp/battle_pass_level_log_pObject.h"
#include "WarScene/BattleEnd.h"
#include "WarScene/BattleResultObject.h"
#include "WarScene/RewardCard.h"
#include "WarScene/RewardItem.h"
#include "WarScene/RewardPiece.h"
#include "engine/scene/Label.h"
#include "engine/scene/Sprite.h"
#include "support/GameTest.h"
#include "support/NotificationRecorder.h"

namespace {

// Drop rows of the packaged "drop_object.json", by drop type.
constexpr int kGoldDrop = 1;      // type 1, gold
// A row of this type has no icon class to show it, yet it takes part in the sort and uses up a
// place.
constexpr int kCardExpDrop = 2;   // type 5, card experience: no icon
constexpr int kItemDrop = 3;      // type 30, item 31
constexpr int kPieceDrop = 5;     // type 40, chip 603
constexpr int kCardDrop = 16;     // type 20, card 10034
// Stands for a drop the table does not know; the panel has to cope with the failed lookup.
constexpr int kNoRowDrop = 9999;  // no row at all

// Tower floors 1 and 10.
constexpr const char* kTowerFloors = R"([
    {"id": 1, "award_card_exp": 130, "award_gold": 600, "award_stone": 6, "award_itemtype1": 31, "item1_count": 1,
     "award_diamond": 5},
    {"id": 10, "award_card_exp": 400, "award_gold": 1500, "award_stone": 15, "award_itemtype1": 39, "item1_count": 3,
     "award_itemtype2": 32, "item2_count": 1, "award_diamond": 20}
])";

const char* const kLit = BattleEnd::kLitStar;
const char* const kUnlit = BattleEnd::kUnlitStar;
// The stars as both layouts draw them.
const std::vector<std::string> kLaidOutStars = {kUnlit, kUnlit, kUnlit};

// One entry of the result's drop list: "drp" is the row of the drop table, "cnt" the amount.
std::string drop(int id, int count) {
    return "{\"drp\": " + std::to_string(id) + ", \"cnt\": " + std::to_string(count) + "}";
}
// The separator goes in front of each entry but the first, so an empty list gives a valid "[]".
std::string dropList(const std::vector<std::string>& drops) {
    std::string out;
    for (const std::string& d : drops) out += (out.empty() ? "" : ", ") + d;
    return "[" + out + "]";
}
// A won result with its gains: role experience 30, gold 120, card
// experience 50, stone 4, and the drops.
std::string won(const std::vector<std::string>& drops) {
    // The four gains differ from one another, so a value shown in the wrong label is noticed.
    return R"({"rst": 1, "r_ex": 30, "g": 120, "c_ex": 50, "stn": 4, "d_o_l": )" + dropList(drops) + "}";
}

// What an icon shows, in short; empty for a node that is no icon.
std::string iconOf(lumen::Node* node) {
    // Turns an icon into text by its class, so a whole panel can be compared as a list of strings.
    // A RewardOther needs both its reward type and its type to be told apart: "other 2/5 x20" is
    // reward type 2, type 5, count 20.
    if (auto* other = dynamic_cast<RewardOther*>(node))
        return "other " + std::to_string(other->getRewardType()) + "/" + std::to_string(other->get_type()) + " x" +
               std::to_string(other->get_count());
    if (auto* card = dynamic_cast<RewardCard*>(node))
        return "card " + std::to_string(card->get_card_id()) + " x" + std::to_string(card->get_card_count());
    if (auto* item = dynamic_cast<RewardItem*>(node))
        return "item " + std::to_string(item->get_item_id()) + " x" + std::to_string(item->get_item_cout());
    if (auto* piece = dynamic_cast<RewardPiece*>(node))
        return "piece " + std::to_string(piece->get_item_id()) + " x" + std::to_string(piece->get_item_cout());
    // The award node also holds the place nodes, which are none of the four icon classes; the
    // empty text lets placesOf() pass over them.
    return std::string();
}

}  // namespace

// Runs the panel inside the launched game, since its touch leads to the main scene and the guide.
// The helpers build a panel and read it back as plain text: stars, values and icons by place.
class BattleEndTest : public GameTest {
protected:
    void SetUp() override {
        GameTest::SetUp();
        // Floor 1 has rewards too: a panel that falls back on it shows them.
        writeWritable("Json/battle_pass_level.json", kTowerFloors);
        // The table was just written to disk; purging the file cache before launch() makes sure an
        // earlier copy is not used.
        engine().files().purgeCache();
        launch();
        // Clears the login screen away, so the panel is tested on the main scene without it.
        setAsideLoginScreen();
        stepFrames(1);
    }
    void TearDown() override {
        // The log lives in a shared object that outlasts a single panel, so it is cleared before
        // the game is taken down and does not reach the next test.
        IndianaLogic::share()->set_battle_pass_level_log(nullptr);
        GameTest::TearDown();
    }

    // A panel read from `file`, configured, then put on the stage as the
    // battle scene puts it (which fills it).
    BattleEnd* showPanel(const char* file, const std::string& result,
                         const std::function<void(BattleEnd*)>& configure) {
        BattleEnd* panel = BattleEnd::createCCBNodeAndAnmitionmanage(file, BattleEnd::kClassName);
        if (panel == nullptr) return nullptr;
        // An empty text means no result object at all, which differs from a result with no gains.
        if (!result.empty()) panel->set_result_object(BattleResultObject::createWithJson(result));
        // Type, difficulty and label visibility must be set before the next step, because the
        // panel fills itself on entering the stage and reads them then.
        if (configure) configure(panel);
        putOnStage(panel, root(), 50);
        return panel;
    }

    static std::string textOf(lumen::Node* root, const char* member) {
        auto* label = dynamic_cast<lumen::Label*>(findMember(root, member));
        // A missing label yields a readable text that names it, so the comparison fails with a
        // clear message and not with a null access.
        return label != nullptr ? label->getString() : std::string("(no label ") + member + ")";
    }
    // Role experience, gold, card experience, stone.
    static std::vector<std::string> valuesOf(BattleEnd* panel) {
        // This order is the one the expected value lists below follow.
        return {textOf(panel, "exp_label"), textOf(panel, "gold_label"), textOf(panel, "card_exp_label"),
                textOf(panel, "stone_label")};
    }
    // Lists the stars from first to third by the image they show, which tells lit from unlit.
    static std::vector<std::string> starsOf(BattleEnd* panel) {
        std::vector<std::string> out;
        for (const char* star : {"m_pStar1", "m_pStar2", "m_pStar3"}) {
            auto* sprite = dynamic_cast<lumen::Sprite*>(findMember(panel, star));
            out.push_back(sprite != nullptr ? sprite->imageName() : "(none)");
        }
        return out;
    }
    // What each of the ten places shows ("" when empty); an icon off every
    // place shows as "off place".
    static std::vector<std::string> placesOf(BattleEnd* panel) {
        // One slot for each place, starting empty. Anything unexpected makes the list longer or
        // changes a slot, so one comparison covers missing, misplaced and extra icons.
        std::vector<std::string> out(BattleEnd::kMaxIcons);
        lumen::Node* award = findMember(panel, "m_pShowAwardNode");
        if (award == nullptr) return {"(no award node)"};
        for (lumen::Node* child : award->children()) {
            const std::string icon = iconOf(child);
            if (icon.empty()) continue;
            bool placed = false;
            for (int tag = 1; tag <= BattleEnd::kMaxIcons && !placed; ++tag) {
                lumen::Node* place = award->childByTag(tag);
                // An icon could itself carry a tag in this range, and comparing it with its own
                // position would count it as placed.
                if (place == nullptr || place == child) continue;
                // Icons are not children of their places but siblings put at the same point, so
                // the position is what ties the two together.
                if (place->position().x == child->position().x && place->position().y == child->position().y) {
                    // Two icons in one place are joined with " + ", which matches no expected
                    // entry.
                    out[tag - 1] += out[tag - 1].empty() ? icon : " + " + icon;
                    placed = true;
                }
            }
            if (!placed) out.push_back("off place: " + icon);
        }
        return out;
    }
    // Reads the group that holds the labels, not the labels one by one. A missing group counts as
    // hidden.
    static bool labelsShown(BattleEnd* panel) {
        lumen::Node* group = findMember(panel, "m_pLabelNode");
        return group != nullptr && group->visible();
    }
};

TEST_F(BattleEndTest, ThePanelShowsTheStarsValuesAndIconsOfEachKindOfBattle) {
    using Places = std::vector<std::string>;
    // These helpers return the configure step of a row. They capture their argument by value,
    // since the step runs later, in the loop.
    const auto type = [](E_BattleType t) { return [t](BattleEnd* p) { p->setBattleEndType(t); }; };
    const auto stars = [](int n) { return [n](BattleEnd* p) { p->setDifficult(n); }; };
    const auto towerLog = [](int lastPassed) {
        return [lastPassed](BattleEnd* p) {
            // Key "2" holds the last floor passed. The panel shows the floor after it, so 9 leads
            // to the rewards of floor 10.
            IndianaLogic::share()->set_battle_pass_level_log(
                battle_pass_level_log_pObject::createFromJson("{\"2\": " + std::to_string(lastPassed) + "}"));
            p->setBattleEndType(E_BATTLE_TYPE_PASS_LEVEL);
        };
    };
    // Four rounds of item, gold and card. Sorted by type they become 4 gold (1), 4 cards (20) and
    // 4 items (30); the cut at ten then drops the last two items. Cutting before sorting would
    // leave 4 gold, 3 cards and 3 items.
    std::vector<std::string> twelve;
    for (int k = 0; k < 4; ++k) {
        twelve.push_back(drop(kItemDrop, 1));
        twelve.push_back(drop(kGoldDrop, 200));
        twelve.push_back(drop(kCardDrop, 1));
    }
    const std::vector<std::string> values = {"30", "120", "50", "4"};
    // What the labels read before anything fills them, expected wherever a panel has nothing to
    // write.
    const std::vector<std::string> laidOut = {"0", "0", "0", "0"};
    // Ten empty texts, one for each place.
    const Places none(10);
    struct Case {
        const char* name;
        const char* file;
        std::string result;
        std::function<void(BattleEnd*)> configure;
        std::vector<std::string> stars;
        std::vector<std::string> values;
        Places places;
        bool labels;
    };
    // Two kinds of gap differ here. A drop without an icon keeps its sorted place: types 1, 5 and
    // 40 show gold, a hole, then the piece. A snatch closes up: with prestige 0 the diamonds move
    // to the first place. A snatch also leaves both experience values at 0 and ignores the drop
    // list. In the tower, floor 10 names two items, so the third place stays empty and the
    // diamonds go to the fourth.
    const std::vector<Case> cases = {
        {"an instance node of difficulty 1",
         BattleEnd::kWonFile,
         won({}),
         stars(1),
         {kLit, kUnlit, kUnlit},
         values,
         none,
         true},
        {"difficulty 2", BattleEnd::kWonFile, won({}), stars(2), {kLit, kLit, kUnlit}, values, none, true},
        {"difficulty 3", BattleEnd::kWonFile, won({}), stars(3), {kLit, kLit, kLit}, values, none, true},
        {"a lost instance battle keeps the stars as laid out",
         BattleEnd::kLostFile,
         R"({"rst": 0, "g": 7})",
         nullptr,
         kLaidOutStars,
         {"0", "7", "0", "0"},
         none,
         true},
        {"no result: values and icons as laid out, the stars still lit",
         BattleEnd::kWonFile,
         "",
         stars(2),
         {kLit, kLit, kUnlit},
         laidOut,
         none,
         true},
        {"12 drops show the first 10 after the sort",
         BattleEnd::kWonFile,
         won(twelve),
         nullptr,
         kLaidOutStars,
         values,
         {"other 1/1 x200", "other 1/1 x200", "other 1/1 x200", "other 1/1 x200", "card 10034 x1", "card 10034 x1",
          "card 10034 x1", "card 10034 x1", "item 31 x1", "item 31 x1"},
         true},
        {"types 30, 1, 20 show as 1, 20, 30",
         BattleEnd::kWonFile,
         won({drop(kItemDrop, 2), drop(kGoldDrop, 300), drop(kCardDrop, 1)}),
         nullptr,
         kLaidOutStars,
         values,
         {"other 1/1 x300", "card 10034 x1", "item 31 x2", "", "", "", "", "", "", ""},
         true},
        {"a type-5 drop leaves its place empty",
         BattleEnd::kWonFile,
         won({drop(kPieceDrop, 2), drop(kCardExpDrop, 100), drop(kGoldDrop, 200)}),
         nullptr,
         kLaidOutStars,
         values,
         {"other 1/1 x200", "", "piece 603 x2", "", "", "", "", "", "", ""},
         true},
        {"a drop with no row sorts last and leaves its place empty",
         BattleEnd::kWonFile,
         won({drop(kNoRowDrop, 5), drop(kItemDrop, 1), drop(kGoldDrop, 200)}),
         nullptr,
         kLaidOutStars,
         values,
         {"other 1/1 x200", "item 31 x1", "", "", "", "", "", "", "", ""},
         true},
        {"the world boss fills like an instance",
         BattleEnd::kWonFile,
         won({drop(kGoldDrop, 200)}),
         type(E_BATTLE_TYPE_WORLD_BOSS),
         kLaidOutStars,
         values,
         {"other 1/1 x200", "", "", "", "", "", "", "", "", ""},
         true},
        {"a snatch with diamonds only",
         BattleEnd::kWonFile,
         R"({"rst": 1, "r_ex": 30, "g": 120, "c_ex": 50, "stn": 4, "p": 0, "d": 20, "dp_i_tp": 0,
             "d_o_l": [{"drp": 1, "cnt": 200}]})",
         type(E_BATTLE_TYPE_INDIANA),
         kLaidOutStars,
         {"0", "120", "0", "4"},
         {"other 2/5 x20", "", "", "", "", "", "", "", "", ""},
         true},
        {"a snatch with prestige, diamonds and the snatched item",
         BattleEnd::kWonFile,
         R"({"rst": 1, "g": 120, "stn": 4, "p": 15, "d": 20, "dp_i_tp": 39, "dp_i_c": 2})",
         type(E_BATTLE_TYPE_INDIANA),
         kLaidOutStars,
         {"0", "120", "0", "4"},
         {"other 2/3 x15", "other 2/5 x20", "item 39 x2", "", "", "", "", "", "", ""},
         true},
        {"the road to victory hides its labels", BattleEnd::kWonFile, won({drop(kGoldDrop, 200)}),
         [](BattleEnd* p) {
             // The result holds gains and a drop, yet for this type the values stay as laid out
             // and no icon appears.
             p->setBattleEndType(E_BATTLE_TYPE_ROAD_TO_VICTORY);
             p->setLabelNodeVisiable(false);
         },
         kLaidOutStars, laidOut, none, false},
        {"the tower after floor 9: floor 10's rewards",
         BattleEnd::kWonFile,
         won({drop(kGoldDrop, 200)}),
         towerLog(9),
         kLaidOutStars,
         {"0", "1500", "400", "15"},
         {"item 39 x3", "item 32 x1", "", "other 1/2 x20", "", "", "", "", "", ""},
         true},
        {"the tower without a cached log: 0 and no icons", BattleEnd::kWonFile, won({drop(kGoldDrop, 200)}),
         type(E_BATTLE_TYPE_PASS_LEVEL), kLaidOutStars, laidOut, none, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Each row gets a new panel, so stars, labels and icons start out as the layout has them.
        BattleEnd* panel = showPanel(c.file, c.result, c.configure);
        ASSERT_NE(panel, nullptr);
        EXPECT_EQ(starsOf(panel), c.stars);
        EXPECT_EQ(valuesOf(panel), c.values);
        EXPECT_EQ(placesOf(panel), c.places);
        EXPECT_EQ(labelsShown(panel), c.labels);
        // The panel's own answer must agree with what the label group really shows.
        EXPECT_EQ(panel->isLabelNodeVisiable(), c.labels);
        // The panel would otherwise stay on the stage beneath the one of the next row.
        panel->detach(true);
        // The row without a cached log comes straight after the one that sets it and would show
        // floor 10 if the log were left in place.
        IndianaLogic::share()->set_battle_pass_level_log(nullptr);
    }
}

TEST_F(BattleEndTest, HidingTheLabelsHidesTheStarsWithThem) {
    // Two lit stars and one unlit, so the hiding is checked for both images.
    BattleEnd* panel = showPanel(BattleEnd::kLostFile, R"({"rst": 0})", [](BattleEnd* p) { p->setDifficult(2); });
    ASSERT_NE(panel, nullptr);
    panel->setLabelNodeVisiable(false);
    // The stars are read directly because labelsShown() looks at the label group and says nothing
    // about them.
    for (const char* star : {"m_pStar1", "m_pStar2", "m_pStar3"}) EXPECT_FALSE(findMember(panel, star)->visible());
    panel->setLabelNodeVisiable(true);
    // Showing the labels again must bring the stars back too; hiding is not final.
    for (const char* star : {"m_pStar1", "m_pStar2", "m_pStar3"}) EXPECT_TRUE(findMember(panel, star)->visible());
}

TEST_F(BattleEndTest, TheFourValueLabelsTakeTheFontOfTheExperienceLabel) {
    // Puts a small layout in front of the packaged one. The other three labels start with a
    // different font or size, or no font at all, so a label left untouched fails the check below.
    writeWritable(std::string("ccbi/") + BattleEnd::kWonFile + ".ccbi",
                  R"({"root": {"kind": "Layer", "class": "BattleEnd",
        "children": [{"kind": "Label", "name": "exp_label", "font": "title.ttf", "fontSize": 20},
                     {"kind": "Label", "name": "gold_label", "font": "arial.ttf", "fontSize": 9},
                     {"kind": "Label", "name": "card_exp_label", "fontSize": 11},
                     {"kind": "Label", "name": "stone_label", "font": "other.ttf", "fontSize": 30}]}})");
    // Makes the build below read the file just written.
    engine().files().purgeCache();
    // Has to be announced before the build, since the check fails while the layout is being
    // loaded.
    log_.expectCheck("BattleEnd.cpp", "onNodeLoaded");  // the stars, the award and label nodes are missing
    // The panel does not go on the stage: the fonts are already matched once loading is done.
    BattleEnd* panel = BattleEnd::createCCBNodeAndAnmitionmanage(BattleEnd::kWonFile, BattleEnd::kClassName);
    ASSERT_NE(panel, nullptr);
    for (const char* member : {"exp_label", "gold_label", "card_exp_label", "stone_label"}) {
        SCOPED_TRACE(member);
        auto* label = dynamic_cast<lumen::Label*>(findMember(panel, member));
        ASSERT_NE(label, nullptr);
        // The experience label is the source and keeps its own "title.ttf" at 20; gold gives up
        // "arial.ttf" at 9 and stone "other.ttf" at 30.
        EXPECT_EQ(label->fontName(), "title.ttf");
        EXPECT_EQ(label->fontSize(), 20);
    }
}

TEST_F(BattleEndTest, TheTouchMovesTheGuideOnWhileItRunsAndOtherwiseAsksToReturn) {
    struct Case {
        const char* name;
        bool guide;
        size_t posted;
        int guideStep;  // 0: no guide started
    };
    const Case cases[] = {
        {"no guide: the scene is asked to return", false, 1, 0},
        {"the guide runs: step 800, nothing posted", true, 0, BattleEnd::kGuideStep},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // A new recorder for each row, so the count starts at 0 and a post from the row before is
        // not included.
        lumen::RefPtr<NotificationRecorder> heard = NotificationRecorder::create({BATTLEEND_NOTIFICATION});
        // This flag on the main scene decides which way the touch goes, so it is set before the
        // tap.
        root()->setNewbieGuide(c.guide);
        BattleEnd* panel = showPanel(BattleEnd::kWonFile, won({}), nullptr);
        ASSERT_NE(panel, nullptr);
        // The middle of the 320 x 480 screen. The list returned holds whoever claimed the touch.
        const std::vector<lumen::Ref*> claimed = tap(lumen::Point(160, 240));
        ASSERT_EQ(claimed.size(), 1u);  // swallowed: nothing below gets it
        EXPECT_EQ(claimed[0], panel);
        EXPECT_EQ(heard->count(BATTLEEND_NOTIFICATION), c.posted);
        auto* guide = findFirst<NewbieGuideLayer>(root());
        // With no guide on the scene the step reads as 0, which matches the row where none may be
        // started.
        EXPECT_EQ(guide != nullptr ? guide->get_curr_guide() : 0, c.guideStep);
        EXPECT_EQ(panel->parent(), root());  // it never removes itself
        panel->detach(true);
        // The guide layer belongs to the scene and not to the panel, so it is removed separately;
        // left behind, it would be found again by a later search.
        if (guide != nullptr) guide->detach(true);
    }
}
