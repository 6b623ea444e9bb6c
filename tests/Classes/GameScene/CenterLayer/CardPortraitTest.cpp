// The small portrait, its star row and the large card, drawn from the
// packaged layouts.
#include <string>
#include <vector>

#include "GameScene/CenterLayer/StarNode.h"
#include "GameScene/CenterLayer/TeamCard.h"
#include "GameScene/CenterLayer/ViewCard.h"
#include "NotificationNames.h"
#include "engine/scene/Sprite.h"
#include "support/CardWidgetsTest.h"
#include "support/NotificationRecorder.h"

namespace {

// As laid out in the packaged "TeamCard".
constexpr const char* kLaidOutPicture = "create_role_card.png";
// These pictures stay in place until a known card is drawn, so finding them again shows that
// nothing was drawn.
constexpr const char* kLaidOutFrame = "create_role_glow.png";
// Also the expected picture for type 104, whose drawing leaves the profession as laid out.
constexpr const char* kLaidOutProfession = "loading_ring.png";
constexpr const char* kLaidOutBadge = "effect_flash.png";

}  // namespace

// Drives TeamCard both ways it can be drawn: by calling upload_value, and by entering the stage
// with an id already set. The tests read the result from the layout's named members and from the
// separate star row.
class CardPortraitTest : public CardWidgetsTest {
protected:
    // Sets the id without drawing, so a test chooses when the draw happens. The null check is an
    // EXPECT because ASSERT cannot be used in a function that returns a value.
    TeamCard* portrait(int type = 0) {
        TeamCard* card = buildScreen<TeamCard>("TeamCard");
        EXPECT_NE(card, nullptr);
        if (card != nullptr) card->set_card_id(type);
        return card;
    }
    // The row holds one child for each star, so its child count is the number of stars drawn.
    static size_t stars(TeamCard* card) { return card->starNode()->childCount(); }
    static bool badgeShown(TeamCard* card) { return findMember(card, "quality_lvl_sprite")->visible(); }
};

TEST_F(CardPortraitTest, EachTypeDrawsItsPictureFrameStarsBadgeAndProfession) {
    struct Case {
        int type;
        const char* picture;
        const char* frame;
        size_t stars;
        const char* badge;  // null: hidden
        const char* profession;
    };
    // The stars do not follow from the frame: 106 and 102 both have two stars but frames 5 and 6.
    // The badge does go with the frame here: frames 4 and 7 take up1, 5 and 8 take up2, 9 takes
    // up3, and 6 and 1 have none.
    const Case cases[] = {
        {101, "card_101.png", "ui_duiwu_4.png", 3, "ui_duiwu_up1.png", "ui_duiwu_gong.png"},
        {106, "card_106.png", "ui_duiwu_5.png", 2, "ui_duiwu_up2.png", "ui_duiwu_min.png"},
        {102, "card_102.png", "ui_duiwu_6.png", 2, nullptr, "ui_duiwu_min.png"},
        {103, "card_103.png", "ui_duiwu_7.png", 1, "ui_duiwu_up1.png", "ui_duiwu_fang.png"},
        {104, "card_104.png", "ui_duiwu_8.png", 5, "ui_duiwu_up2.png", kLaidOutProfession},
        {105, "card_105.png", "ui_duiwu_9.png", 4, "ui_duiwu_up3.png", "ui_duiwu_gong.png"},
        {107, "card_107.png", "ui_duiwu_1.png", 1, nullptr, "ui_duiwu_fang.png"},
        // Found only among the monsters.
        {kMonsterType, "monster_501.png", "ui_duiwu_5.png", 2, "ui_duiwu_up2.png", "ui_duiwu_fang.png"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.type);
        TeamCard* card = portrait(c.type);
        ASSERT_NE(card, nullptr);
        // The portrait is not on the stage here, so this call alone does the drawing.
        card->upload_value();
        EXPECT_EQ(imageOf(card, "card_sprite"), c.picture);
        EXPECT_EQ(imageOf(card, "quailty_sprite"), c.frame);
        EXPECT_EQ(stars(card), c.stars);
        // The badge must show exactly when the case names one. Its picture is compared only then,
        // because a hidden badge may hold any picture.
        EXPECT_EQ(badgeShown(card), c.badge != nullptr);
        if (c.badge != nullptr) {
            EXPECT_EQ(imageOf(card, "quality_lvl_sprite"), c.badge);
        }
        EXPECT_EQ(imageOf(card, "profession_sprite"), c.profession);
    }
}

// A fresh portrait's badge is already hidden, so quality 9 has to show it first; otherwise the
// check after quality 6 would pass without anything being hidden.
TEST_F(CardPortraitTest, ABadgeShownBeforeIsHiddenByAQualityWithout) {
    TeamCard* card = portrait();
    card->set_quality_lvl(9);
    ASSERT_TRUE(badgeShown(card));
    card->set_quality_lvl(6);
    EXPECT_FALSE(badgeShown(card));
}

TEST_F(CardPortraitTest, ItDrawsItselfOnEnteringOnlyWithAKnownId) {
    struct Case {
        const char* what;
        int type;
        const char* picture;
        size_t stars;
    };
    const Case cases[] = {
        {"a player card type", 105, "card_105.png", 4},
        {"id 0 draws nothing", 0, kLaidOutPicture, 0},
        {"a type in neither table leaves the portrait as laid out", kUnknownType, kLaidOutPicture, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        TeamCard* card = portrait(c.type);
        // No upload_value call is made, so whatever is drawn here comes from entering the stage.
        putOnStage(card);
        EXPECT_EQ(imageOf(card, "card_sprite"), c.picture);
        EXPECT_EQ(stars(card), c.stars);
        // The wrap in std::string compares the characters; two plain char pointers would compare
        // addresses.
        if (c.picture == std::string(kLaidOutPicture)) {
            EXPECT_EQ(imageOf(card, "quailty_sprite"), kLaidOutFrame);
            EXPECT_EQ(imageOf(card, "profession_sprite"), kLaidOutProfession);
            EXPECT_EQ(imageOf(card, "quality_lvl_sprite"), kLaidOutBadge);
            EXPECT_FALSE(badgeShown(card));
        }
    }
    // Neither id 0 nor the unknown type may log an error: both are ordinary cases for the
    // portrait.
    EXPECT_EQ(log_.count(lumen::LogLevel::Error), 0u);
}

// The first draw gives the portrait something to lose. The second must leave all of it, so
// picture, four stars and badge are still those of 105, with no half-cleared state.
TEST_F(CardPortraitTest, AnUnknownTypeKeepsThePreviousCard) {
    TeamCard* card = portrait(105);
    card->upload_value();
    card->set_card_id(kUnknownType);
    card->upload_value();
    EXPECT_EQ(imageOf(card, "card_sprite"), "card_105.png");
    EXPECT_EQ(stars(card), 4u);
    EXPECT_TRUE(badgeShown(card));
}

TEST_F(CardPortraitTest, TheStarRowStandsWhereThePlaceholderIsAndStartsEmpty) {
    TeamCard* card = portrait();
    lumen::Node* placeholder = findMember(card, "star_node");
    ASSERT_NE(placeholder, nullptr);
    StarNode* row = card->starNode();
    ASSERT_NE(row, nullptr);
    // The row is a sibling of the placeholder, not its child, so equal positions mean the same
    // place on the card.
    EXPECT_EQ(row->parent(), placeholder->parent());
    EXPECT_EQ(row->position(), placeholder->position());
    // StarNode::create starts with one star, so the portrait's row must have been emptied for a
    // card without an id to show none.
    EXPECT_EQ(row->childCount(), 0u);
}

TEST_F(CardPortraitTest, StarsAreRedrawnSideBySide) {
    StarNode* row = StarNode::create();
    EXPECT_EQ(row->childCount(), 1u);  // a new row has one star
    // Star i stands at x = 12i + 5, so three stars stand at 5, 17 and 29.
    row->set_star_count(3);
    ASSERT_EQ(row->childCount(), 3u);
    // The placeholder star is 12 points wide.
    for (size_t i = 0; i < 3; ++i) EXPECT_EQ(row->children()[i]->position(), lumen::Point(i * 12.0f + 5, 0)) << i;
    // Going down from three to one leaves the star at x = 5, so the remaining star is the first
    // place in the row and not the last.
    row->set_star_count(1);
    ASSERT_EQ(row->childCount(), 1u);
    EXPECT_EQ(row->children()[0]->position(), lumen::Point(5, 0));
    // A negative count is taken as zero and clears the row.
    row->set_star_count(-2);
    EXPECT_EQ(row->childCount(), 0u);
}

TEST_F(CardPortraitTest, ColourAndOpacityReachThePicture) {
    TeamCard* card = portrait();
    // Set on the card as a whole but read from the picture as its displayed values, which include
    // what its parents pass down. A card that did not cascade would leave the picture at its own
    // colour and opacity.
    card->setColor(lumen::Color3B(255, 0, 0));
    card->setOpacity(51);
    lumen::Node* picture = findMember(card, "card_sprite");
    EXPECT_EQ(picture->displayedColor(), lumen::Color3B(255, 0, 0));
    EXPECT_EQ(picture->displayedOpacity(), 51);
}

TEST_F(CardPortraitTest, AMoveTakesAThirdOfASecondUnlessThePortraitIsThere) {
    TeamCard* card = portrait();
    putOnStage(card);
    card->setPosition(40, 60);
    // The target equals the current position, so no action may start.
    card->moveToNewPos(lumen::Point(40, 60));
    EXPECT_EQ(card->runningActionCount(), 0u);

    card->moveToNewPos(lumen::Point(100, 60));
    EXPECT_EQ(card->runningActionCount(), 1u);
    // Halfway through, x is near 40 + 60 / 2 = 70. The next step brings the time to 0.31 s, by
    // which the move must have ended exactly on its target with no action left running.
    advance(0.15);
    EXPECT_NEAR(card->position().x, 70, 1);
    advance(0.16);
    EXPECT_EQ(card->position(), lumen::Point(100, 60));
    EXPECT_EQ(card->runningActionCount(), 0u);
}

// Covers ViewCard, which unlike the small portrait draws only when upload_value is called, and
// shows its stars through layout timelines instead of a separate row.
class ViewCardTest : public CardWidgetsTest {
protected:
    // Only sets the type; the name, pictures and stars wait for upload_value.
    ViewCard* bigCard(int type) {
        ViewCard* card = buildScreen<ViewCard>("ViewCard");
        EXPECT_NE(card, nullptr);
        if (card != nullptr) card->set_card_type(type);
        return card;
    }
    // Which of the layout's five stars show.
    static std::vector<bool> starsShown(ViewCard* card) {
        // Index 0 stands for star_1 and index 4 for star_5, the order in which the cases below
        // list them.
        std::vector<bool> shown;
        for (int i = 1; i <= 5; ++i) shown.push_back(findMember(card, "star_" + std::to_string(i))->visible());
        return shown;
    }
};

TEST_F(ViewCardTest, ItDrawsThePlayerCardTypeAndRunsTheTimelineOfItsStars) {
    struct Case {
        int type;
        const char* timeline;
        std::vector<bool> stars;
        const char* base;
        const char* frame;
    };
    // The timeline's name is the star count as text, and the stars fill from the first: type 101
    // runs "3" and shows star_1 to star_3.
    const Case cases[] = {
        {101, "3", {true, true, true, false, false}, "ui_dizuo_4.png", "ui_kapai_lv4.png"},
        {104, "5", {true, true, true, true, true}, "ui_dizuo_8.png", "ui_kapai_lv8.png"},
        {107, "1", {true, false, false, false, false}, "ui_dizuo_1.png", "ui_kapai_lv1.png"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.type);
        ViewCard* card = bigCard(c.type);
        putOnStage(card);
        card->upload_value();
        // Read before the timelines are finished, while the one just started is still running.
        EXPECT_EQ(card->getAnimationManager()->running(), c.timeline);
        // The stars are compared only after this, because the timeline is what brings them to
        // their final state.
        finishTimelines(card);
        EXPECT_EQ(starsShown(card), c.stars);
        EXPECT_EQ(textOf(card, "name_ttf"), cardName(c.type));
        EXPECT_EQ(imageOf(card, "quality_sprite"), c.base);
        EXPECT_EQ(imageOf(card, "p_sprite"), c.frame);
        EXPECT_EQ(imageOf(card, "role_sprite"), "card_" + std::to_string(c.type) + ".png");
    }
}

// The type is set before the card enters the stage, so an empty name shows that entering does not
// draw even when a type is known.
TEST_F(ViewCardTest, ItDrawsOnlyWhenItsScreenAsksAndOnlyPlayerCardTypes) {
    ViewCard* card = bigCard(105);
    putOnStage(card);
    EXPECT_EQ(textOf(card, "name_ttf"), "");  // entering the stage draws nothing
    EXPECT_EQ(card->getAnimationManager()->running(), "");
    card->upload_value();
    // The drawn 105 is the baseline that the two refused types below must leave untouched.
    ASSERT_EQ(textOf(card, "name_ttf"), cardName(105));

    // A monster type, or one in no table, keeps the card as it was.
    for (int type : {kMonsterType, kUnknownType}) {
        SCOPED_TRACE(type);
        // The small portrait does draw the monster type; this card looks among the player card
        // types only, so its getter may name a type that is not on show.
        card->set_card_type(type);
        card->upload_value();
        EXPECT_EQ(textOf(card, "name_ttf"), cardName(105));
        EXPECT_EQ(imageOf(card, "role_sprite"), "card_105.png");
    }
}

TEST_F(ViewCardTest, ATapOnTheCardPostsWithoutAnObject) {
    ViewCard* card = bigCard(101);
    putOnStage(card);
    card->setPosition(160, 240);
    lumen::RefPtr<NotificationRecorder> heard = NotificationRecorder::create({VIEWCARD_SELECT_CLICK_NOTIFICATION});
    ASSERT_TRUE(press(card, "on_select_click"));
    // Checked with ASSERT so that the index below is never used on an empty list.
    ASSERT_EQ(heard->posts().size(), 1u);
    // The post carries no object, so a listener cannot tell from it which card was tapped.
    EXPECT_EQ(heard->posts()[0].object.get(), nullptr);
}
