// A friend's team popup over loopback with scripted team replies, put on
// the in-game root as a friend row puts it: what it asks when it enters,
// the friend's labels, one scaled row per team card with card 0 the lowest,
// how a row draws its card (team badges, numbers, a card type with no row),
// the row's two views and its posts, and the close button.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include <json/value.h>

#include "ControllScene/GuideTags.h"
#include "GameData/StringConfig.h"
#include "GameLayer.h"
#include "GameScene/CenterLayer/FriendsInfoCell.h"
#include "GameScene/CenterLayer/FriendsInfoLayer.h"
#include "GameScene/CenterLayer/TeamCard.h"
#include "NotificationNames.h"
#include "PoCpp/relation_friend_pObject.h"
#include "Util/NodexJson.h"
#include "engine/layout/Timelines.h"
#include "engine/render/SpriteFrame.h"
#include "engine/scene/Label.h"
#include "engine/scene/Sprite.h"
#include "engine/ui/TableView.h"
#include "support/NotificationRecorder.h"
#include "support/ScriptedScreenTest.h"

namespace {

using gameserver::kQuery;

// Opens the popup against a scripted server and reads the result back from its labels, rows and
// posts. A case describes cards as TeamCardSpec values, teamReply turns them into the server's
// answer, and open scripts that answer before the popup enters the root, since entering is what
// sends the query. After settling, rows or onlyRow hand out the drawn cells. The sent_ mark and
// the popup_ pointer are shared by the helpers and the tests, so a later open moves the mark.
constexpr int kTeamQuery = 37;
constexpr int kPopupZ = 999;
constexpr int kFriendId = 808;
// A packaged card type and its name's text (its command cost is 3).
constexpr int kCardType = 10013;
// Looked up in StringConfig for the expected name, so the test holds no copy of the text.
constexpr int kCardName = 1101001;
constexpr int kMissingType = 99999;

// A friend's team card: type, level, team mark and the totals
// (hp, attack, defence, speed) and fight power.
struct TeamCardSpec {
    // Cases fill this by position, so the order of the members matters: {kCardType, 12, 0, 901,
    // 302, 203, 104, 5005} is level 12, outside the team, hp 901, attack 302, defence 203, speed
    // 104 and fight power 5005.
    int type;
    int level;
    // 0 is outside the team, 1 a member, 2 the captain and 3 a guard; a row draws no mark for 7.
    int inTeam;
    int hp, att, def, speed, fight;
};

// Builds a successful reply with one "game_card" element per spec, in the order given. The
// numbered keys are the card's fields as the client reads them, for example "4" for the level and
// "10" for attack.
Json::Value teamReply(const std::vector<TeamCardSpec>& cards) {
    Json::Value reply;
    reply["ret"] = 0;
    // Set explicitly so that a team without cards is sent as an empty array, not as null.
    reply["list"] = Json::Value(Json::arrayValue);
    // Each card gets its own id, counting up from 700, even when the specs are equal.
    int id = 700;
    for (const TeamCardSpec& c : cards) {
        Json::Value card;
        card["0"] = id++;
        card["2"] = c.type;
        card["4"] = c.level;
        card["6"] = c.inTeam;
        card["8"] = c.hp;
        card["10"] = c.att;
        card["12"] = c.def;
        card["18"] = c.speed;
        card["25"] = c.fight;
        Json::Value element;
        element["game_card"] = card;
        reply["list"].append(element);
    }
    return reply;
}

}  // namespace

class FriendsInfoLayerTest : public ScriptedScreenTest {
protected:
    // The popup opened on a friend (none when `withFriend` is false), its
    // team answered with `cards`, its opening timeline played.
    FriendsInfoLayer* open(const std::vector<TeamCardSpec>& cards, bool withFriend = true) {
        // Must come before addChild below, or the query sent on entering would find no scripted
        // answer.
        script(kQuery, kTeamQuery, teamReply(cards));
        // Marks the requests already sent, so that sentSince(sent_) gives just those this popup
        // causes.
        sent_ = server_.requests().size();
        FriendsInfoLayer* popup =
            FriendsInfoLayer::createCCBNodeAndAnmitionmanage("FriendsInfoLayer", "FriendsInfoLayer");
        EXPECT_NE(popup, nullptr);
        if (popup == nullptr) return nullptr;
        // The friend has to be set before the popup enters, because its id goes into the query. In
        // the JSON "2" is the id, "6" the name, "7" the level and "8" the fight power.
        if (withFriend) {
            popup->set_relation_friend_object(
                relation_friend_pObject::createFromJson(R"({"2": 808, "6": "Lin", "7": 23, "8": 4567})"));
        }
        GameLayer::shareScene()->addChild(popup, kPopupZ);
        EXPECT_TRUE(settle());
        finishTimelines(popup);
        return popup;
    }
    // The popup's rows from cell 0 up.
    static std::vector<FriendsInfoCell*> rows(FriendsInfoLayer* popup) {
        // An entry is null when its cell holds no FriendsInfoCell, so callers check each row
        // before using it.
        std::vector<FriendsInfoCell*> found;
        lumen::TableView* table = popup->tableView();
        for (size_t i = 0; i < popup->numberOfCells(table); ++i)
            found.push_back(dynamic_cast<FriendsInfoCell*>(cellRow(table, i)));
        return found;
    }
    // Opens a popup with a single card and returns its row, or null if the popup or the row is
    // missing. It can be called repeatedly within a test: the popup before is taken off the root
    // first, so two never stack up. The returned row belongs to that popup and must not be used
    // after the next call.
    FriendsInfoCell* onlyRow(const TeamCardSpec& card) {
        if (popup_ != nullptr) popup_->detach(true);  // the last case's popup
        popup_ = open({card});
        if (popup_ == nullptr) return nullptr;
        std::vector<FriendsInfoCell*> found = rows(popup_);
        EXPECT_EQ(found.size(), 1u);
        return found.empty() ? nullptr : found[0];
    }

    size_t sent_ = 0;
    FriendsInfoLayer* popup_ = nullptr;  // of onlyRow
};

TEST_F(FriendsInfoLayerTest, EnteringAsksForTheFriendsTeamAndShowsTheFriend) {
    FriendsInfoLayer* popup = open({});
    ASSERT_NE(popup, nullptr);
    // Compares the whole list, so a second team query would fail here as well as a wrong id.
    EXPECT_EQ(paramsOf(kQuery, kTeamQuery), (std::vector<Json::Value>{json(R"({"id": 808})")}));
    EXPECT_EQ(textOf(popup, "name_ttf"), "Lin");
    EXPECT_EQ(textOf(popup, "level_ttf"), "23");
    EXPECT_EQ(textOf(popup, "fight_ttf"), "4567");
    EXPECT_EQ(popup->numberOfCells(popup->tableView()), 0u);
}

TEST_F(FriendsInfoLayerTest, WithoutAFriendItAsksNothingAndKeepsItsLabels) {
    FriendsInfoLayer* popup = open({}, false);
    ASSERT_NE(popup, nullptr);
    // Counts from the mark set in open, which leaves out the requests made while the fixture was
    // starting.
    EXPECT_TRUE(kindsOf(sentSince(sent_)).empty());
    EXPECT_EQ(textOf(popup, "name_ttf"), "");
    EXPECT_EQ(textOf(popup, "level_ttf"), "");
}

TEST_F(FriendsInfoLayerTest, FiveTeamCardsFillFiveScaledRowsWithCardZeroLowest) {
    std::vector<TeamCardSpec> cards;
    // The cards differ in level alone, which lets the loop below tell which card a row drew: row 0
    // must show level 1 and row 4 level 5.
    for (int level = 1; level <= 5; ++level) cards.push_back({kCardType, level, 1, 10, 10, 10, 10, 10});
    FriendsInfoLayer* popup = open(cards);
    ASSERT_NE(popup, nullptr);
    lumen::TableView* table = popup->tableView();
    ASSERT_NE(table, nullptr);
    EXPECT_TRUE(table->visible());
    EXPECT_EQ(popup->get_table_list()->count(), 5u);
    EXPECT_EQ(popup->cellSize(table), lumen::Size(228, 65.5f));
    const std::vector<FriendsInfoCell*> found = rows(popup);
    ASSERT_EQ(found.size(), 5u);
    for (size_t i = 0; i < found.size(); ++i) {
        SCOPED_TRACE(i);
        ASSERT_NE(found[i], nullptr);
        EXPECT_EQ(found[i]->get_card_type_object()->get_level(), static_cast<int>(i) + 1);
        EXPECT_EQ(textOf(found[i], "m_pLevel"), std::to_string(i + 1));
        EXPECT_FLOAT_EQ(found[i]->scaleX(), 0.73f);
        // Half of the 228 by 65.5 cell, so the scaled row sits in the middle of its cell.
        EXPECT_EQ(found[i]->position(), lumen::Point(114, 32.75f));
        // Bottom-up: each later card stands above the one before.
        if (i > 0) {
            // Compared in world space, because within its own cell each row has the same position.
            EXPECT_GT(found[i]->toWorld(lumen::Point()).y, found[i - 1]->toWorld(lumen::Point()).y);
        }
    }
}

TEST_F(FriendsInfoLayerTest, ARowShowsItsCardsTeamMarkAndNumbers) {
    struct Case {
        const char* name;
        int inTeam;
        bool captain;
        bool badge;
        const char* badgeFrame;  // null: the layout's own image
    };
    const Case cases[] = {
        {"outside the team", 0, false, false, nullptr}, {"member", 1, false, true, nullptr},
        {"captain", 2, true, false, nullptr},           {"guard", 3, false, true, FriendsInfoCell::kGuardFrame},
        {"an unknown mark", 7, false, false, nullptr},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The five numbers all differ, so a label filled from the wrong field shows up.
        FriendsInfoCell* row = onlyRow({kCardType, 12, c.inTeam, 901, 302, 203, 104, 5005});
        ASSERT_NE(row, nullptr);
        EXPECT_EQ(shown(row, "m_pCaptain"), c.captain);
        EXPECT_EQ(shown(row, "state_sprite"), c.badge);
        auto* badge = dynamic_cast<lumen::Sprite*>(findMember(row, "state_sprite"));
        ASSERT_NE(badge, nullptr);
        // A badge that still has the layout's image has no named frame, which reads as an empty
        // string. A member is therefore told from a guard by the frame name, as both show the
        // badge.
        const std::string frame = badge->frame() != nullptr ? badge->frame()->name() : std::string();
        EXPECT_EQ(frame, c.badgeFrame != nullptr ? c.badgeFrame : "");
        EXPECT_EQ(textOf(row, "name_ttf"), StringConfig::shareConfig()->getString(kCardName));
        EXPECT_EQ(textOf(row, "hp_ttf"), "901");
        EXPECT_EQ(textOf(row, "act_ttf"), "302");
        EXPECT_EQ(textOf(row, "def_ttf"), "203");
        EXPECT_EQ(textOf(row, "spd_ttf"), "104");
        EXPECT_EQ(textOf(row, "m_pLevel"), "12");
        // Not part of the reply: it comes from the packaged card type, as the name does.
        EXPECT_EQ(textOf(row, "ts_ttf"), "3");
        EXPECT_EQ(textOf(row, "zdl_ttf"), "5005");
        // The portrait: the card's type, in the middle of its holder, at 0.4.
        TeamCard* portrait = row->portrait();
        ASSERT_NE(portrait, nullptr);
        lumen::Node* holder = findMember(row, "card_sprite");
        EXPECT_EQ(portrait->parent(), holder);
        EXPECT_EQ(portrait->get_card_id(), kCardType);
        EXPECT_TRUE(portrait->visible());
        EXPECT_FLOAT_EQ(portrait->scaleX(), 0.4f);
        EXPECT_EQ(portrait->position(),
                  lumen::Point(holder->contentSize().width / 2, holder->contentSize().height / 2));
    }
}

TEST_F(FriendsInfoLayerTest, ACardTypeWithNoRowLeavesTheNameAndCommandEmpty) {
    // The type has no packaged row, so the two labels filled from it stay empty while those filled
    // from the reply are still drawn.
    FriendsInfoCell* row = onlyRow({kMissingType, 4, 1, 50, 60, 70, 80, 90});
    ASSERT_NE(row, nullptr);
    EXPECT_EQ(textOf(row, "name_ttf"), "");
    EXPECT_EQ(textOf(row, "ts_ttf"), "");
    // The rest of the row is the card's own.
    EXPECT_EQ(textOf(row, "m_pLevel"), "4");
    EXPECT_EQ(textOf(row, "zdl_ttf"), "90");
}

TEST_F(FriendsInfoLayerTest, TheSwitchButtonAlternatesTheSkillAndInfoViews) {
    FriendsInfoCell* row = onlyRow({kCardType, 1, 1, 1, 1, 1, 1, 1});
    ASSERT_NE(row, nullptr);
    struct Step {
        const char* timeline;
        bool infoShown;
    };
    // A new row starts on its info view, so the first press leads to the skills. The third step
    // shows that the button keeps alternating after a full round.
    const Step steps[] = {{"skill", false}, {"info", true}, {"skill", false}};
    for (const Step& step : steps) {
        SCOPED_TRACE(step.timeline);
        ASSERT_TRUE(press(row, "on_select_view_skill_or_data"));
        // Has to be read before finishTimelines, while the timeline is still playing; the visible
        // view is checked once it has ended.
        EXPECT_EQ(row->getAnimationManager()->running(), step.timeline);
        finishTimelines(row);
        EXPECT_EQ(shown(row, "info_view"), step.infoShown);
        EXPECT_EQ(shown(row, "skill_view"), !step.infoShown);
    }
}

TEST_F(FriendsInfoLayerTest, AFailedTeamReplyLeavesThePopupOpenAndEmpty) {
    // The popup is put up by hand here, because open would script a successful answer over this
    // one.
    script(kQuery, kTeamQuery, json(kFailed));
    FriendsInfoLayer* popup = FriendsInfoLayer::createCCBNodeAndAnmitionmanage("FriendsInfoLayer", "FriendsInfoLayer");
    ASSERT_NE(popup, nullptr);
    popup->set_relation_friend_object(relation_friend_pObject::createFromJson(R"({"2": 808})"));
    GameLayer::shareScene()->addChild(popup, kPopupZ);
    ASSERT_TRUE(settle());
    // Exactly one alert, with the scripted error's text.
    EXPECT_EQ(alertTexts(), (std::vector<std::string>{errorText()}));
    EXPECT_EQ(popup->parent(), GameLayer::shareScene());
    EXPECT_EQ(popup->numberOfCells(popup->tableView()), 0u);
}

TEST_F(FriendsInfoLayerTest, TheCloseButtonRemovesThePopup) {
    // Holds a reference, so the popup can still be asked for its parent after the close button has
    // taken it off the root.
    lumen::RefPtr<FriendsInfoLayer> popup = open({{kCardType, 1, 2, 1, 1, 1, 1, 1}});
    ASSERT_NE(popup, nullptr);
    ASSERT_TRUE(press(popup.get(), "on_close_click"));
    EXPECT_EQ(popup->parent(), nullptr);
    EXPECT_EQ(findFirst<FriendsInfoLayer>(GameLayer::shareScene()), nullptr);
}

TEST_F(FriendsInfoLayerTest, TheRowsOtherButtonsPostWithTheRow) {
    FriendsInfoCell* row = onlyRow({kCardType, 1, 1, 1, 1, 1, 1, 1});
    ASSERT_NE(row, nullptr);
    // Must exist before the presses, as it records just the posts made after its creation.
    lumen::RefPtr<NotificationRecorder> posts =
        NotificationRecorder::create({FriendsInfoCell_ON_SELECT_CLICK, FriendsInfoCell_ON_CARD_CLICK});
    ASSERT_TRUE(press(row, "on_card_click"));
    ASSERT_TRUE(press(row, "on_select_click"));
    EXPECT_EQ(posts->names(),
              (std::vector<std::string>{FriendsInfoCell_ON_CARD_CLICK, FriendsInfoCell_ON_SELECT_CLICK}));
    // Both posts carry the row itself, which is how a listener learns which card was tapped.
    for (const NotificationRecorder::Post& post : posts->posts()) EXPECT_EQ(post.object.get(), row);
    // The popup stays as it was.
    EXPECT_EQ(popup_->parent(), GameLayer::shareScene());
}
