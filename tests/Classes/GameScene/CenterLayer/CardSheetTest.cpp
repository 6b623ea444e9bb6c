// The packaged sheet of the card widgets' frames: every frame the portrait,
// the large card, the list row and the card reward icon pick for the
// packaged card types is in it.
#include <fstream>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include <json/reader.h>
#include <json/value.h>

#include "GameScene/CenterLayer/TeamCard.h"
#include "GameScene/CenterLayer/TeamSelectCell.h"
#include "GameScene/CenterLayer/ViewCard.h"
#include "PoCpp/card_pObject.h"
#include "WarScene/RewardCard.h"
#include "support/PackagedAssetsTest.h"

namespace {

constexpr const char* kSheet = "card_widgets.plist";

// The ids of a packaged card table.
std::vector<int> typesOf(const std::string& table) {
    // A file that can't be opened leaves the text empty, so the parse below fails and its message
    // names the table.
    std::ifstream in(std::string(GAME_RESOURCES_DIR) + "/Json/" + table + ".json", std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    Json::Value rows;
    std::string error;
    const std::string json = text.str();
    std::unique_ptr<Json::CharReader> reader(Json::CharReaderBuilder().newCharReader());
    // EXPECT rather than ASSERT, because gtest's fatal checks return without a value and this
    // function must return one. After a failed parse the code runs on to the loop and the empty
    // check.
    EXPECT_TRUE(reader->parse(json.data(), json.data() + json.size(), &rows, &error)) << table << ": " << error;
    std::vector<int> ids;
    // The rows are read as const, so a row without "id" yields a null value and adds type 0 to the
    // list instead of stopping the run.
    for (const Json::Value& row : rows) ids.push_back(row["id"].asInt());
    // The tests loop over these ids, so an empty list would let them pass without checking a
    // single card.
    EXPECT_FALSE(ids.empty()) << table;
    return ids;
}

}  // namespace

// Each test builds a widget, gives it its data, makes it draw, and then looks up the frame name
// its member shows among the loaded frames. The sheet is loaded anew for each test.
class CardSheetTest : public PackagedAssetsTest {
protected:
    void SetUp() override {
        PackagedAssetsTest::SetUp();
        // A fatal failure here makes gtest skip the test body, so no widget is checked against a
        // sheet that did not load.
        ASSERT_TRUE(engine().frames().loadSheet(kSheet));
    }
    // The member shows a frame of the loaded sheets (as laid out it shows
    // an image file, which is none).
    bool showsSheetFrame(lumen::Node* root, const std::string& member) {
        return engine().frames().find(imageOf(root, member)) != nullptr;
    }
};

TEST_F(CardSheetTest, EveryPackagedCardTypeDrawsItsFramesFromTheSheet) {
    for (const char* table : {"card_type", "npc_card_type"}) {
        for (int type : typesOf(table)) {
            // Adds the table and the id to any failure message, since the same checks run for
            // every row of both tables.
            SCOPED_TRACE(std::string(table) + " " + std::to_string(type));
            TeamCard* portrait = buildScreen<TeamCard>("TeamCard");
            ASSERT_NE(portrait, nullptr);
            portrait->set_card_id(type);
            // The id has to be set first: the checks below read what the portrait shows after this
            // call.
            portrait->upload_value();
            EXPECT_TRUE(showsSheetFrame(portrait, "quailty_sprite")) << imageOf(portrait, "quailty_sprite");
            EXPECT_TRUE(showsSheetFrame(portrait, "profession_sprite")) << imageOf(portrait, "profession_sprite");
            // The badge counts only when the portrait shows it; a type whose badge is hidden has
            // no frame to look up.
            if (findMember(portrait, "quality_lvl_sprite")->visible()) {
                EXPECT_TRUE(showsSheetFrame(portrait, "quality_lvl_sprite"));
            }
        }
    }
    // The large card and the reward icon are checked for the "card_type" ids only, not for the
    // "npc_card_type" ones.
    for (int type : typesOf("card_type")) {
        SCOPED_TRACE(type);
        ViewCard* large = buildScreen<ViewCard>("ViewCard");
        ASSERT_NE(large, nullptr);
        large->set_card_type(type);
        large->upload_value();
        EXPECT_TRUE(showsSheetFrame(large, "quality_sprite")) << imageOf(large, "quality_sprite");
        EXPECT_TRUE(showsSheetFrame(large, "p_sprite")) << imageOf(large, "p_sprite");

        RewardCard* icon = RewardCard::createCCBNodeAndAnmitionmanage("RewardCard", "RewardCard");
        ASSERT_NE(icon, nullptr);
        icon->set_card_id(type);
        icon->set_card_count(1);
        putOnStage(icon);  // it draws on entering
        EXPECT_TRUE(showsSheetFrame(icon, "quality_sprite")) << imageOf(icon, "quality_sprite");
    }
}

TEST_F(CardSheetTest, TheQualityBadgesAndTheTeamMarksAreInTheSheet) {
    // A widget of its own each time: a missing frame would leave the one
    // before.
    int shown = 0;
    for (int quality = 1; quality <= 9; ++quality) {
        SCOPED_TRACE(quality);
        TeamCard* portrait = buildScreen<TeamCard>("TeamCard");
        ASSERT_NE(portrait, nullptr);
        portrait->set_quality_lvl(quality);
        // A quality without a badge hides the sprite, so it is skipped and not counted.
        if (!findMember(portrait, "quality_lvl_sprite")->visible()) continue;
        ++shown;
        EXPECT_TRUE(showsSheetFrame(portrait, "quality_lvl_sprite")) << imageOf(portrait, "quality_lvl_sprite");
    }
    // Guards the skip above: if every badge were hidden, the loop would check nothing and still
    // pass. Of the nine qualities tried, four are skipped and five counted.
    EXPECT_EQ(shown, 5);  // qualities 4, 5, 7, 8 and 9

    for (int inTeam : {TeamSelectCell::kBattleTeam, TeamSelectCell::kGuardTeam}) {
        SCOPED_TRACE(inTeam);
        TeamSelectCell* row = TeamSelectCell::createCCBNodeAndAnmitionmanage("TeamSelectCell", "TeamSelectCell");
        ASSERT_NE(row, nullptr);
        // The two rows differ only in field "6", which carries the team value, so the mark in
        // "state_sprite" is tested for each team on otherwise equal cards.
        row->set_card_type_object(
            card_pObject::createFromJson(R"({"0": 1, "2": 10013, "4": 1, "6": )" + std::to_string(inTeam) + "}"));
        row->upload_value();
        EXPECT_TRUE(showsSheetFrame(row, "state_sprite")) << imageOf(row, "state_sprite");
    }
}

TEST_F(CardSheetTest, EveryPackagedCardTypeHasItsPicture) {
    // The portrait, the large card and the card icon all show the type's
    // "image_file" picture; a missing one logs "frame==NULL".
    for (const char* table : {"card_type", "npc_card_type"}) {
        for (int type : typesOf(table)) {
            SCOPED_TRACE(std::string(table) + " " + std::to_string(type));
            // Cleared before the portrait is built, so a message logged for an earlier type can't
            // fail this one.
            log_.clear();
            TeamCard* portrait = buildScreen<TeamCard>("TeamCard");
            ASSERT_NE(portrait, nullptr);
            portrait->set_card_id(type);
            portrait->upload_value();
            EXPECT_FALSE(log_.contains("frame==NULL"));
        }
    }
    for (int type : typesOf("card_type")) {
        SCOPED_TRACE(type);
        // One clearing covers both widgets built below, so a failure at the end of the pass means
        // the large card or the icon logged the message, without telling which.
        log_.clear();
        ViewCard* large = buildScreen<ViewCard>("ViewCard");
        ASSERT_NE(large, nullptr);
        large->set_card_type(type);
        large->upload_value();
        RewardCard* icon = RewardCard::createCCBNodeAndAnmitionmanage("RewardCard", "RewardCard");
        ASSERT_NE(icon, nullptr);
        icon->set_card_id(type);
        icon->set_card_count(1);
        // The icon has to enter the stage before the log is read, as it draws only then; its id
        // and count are set by that time.
        putOnStage(icon);
        EXPECT_FALSE(log_.contains("frame==NULL"));
    }
}
