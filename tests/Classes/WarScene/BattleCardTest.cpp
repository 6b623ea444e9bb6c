// One card of the battle field built from its packaged layout, on the
// manual clock: what it shows of its record, its HP bar, the timelines that
// follow one another, its death, and the grey of a stun.
#include <string>
#include <utility>
#include <vector>

#include "GameData/CardConfig.h"
#include "NotificationNames.h"
#include "WarScene/BattleCard.h"
#include "WarScene/WarTargetObject.h"
#include "engine/layout/Timelines.h"
#include "engine/scene/ProgressBar.h"
#include "engine/scene/Sprite.h"
#include "support/NotificationRecorder.h"
#include "support/PackagedAssetsTest.h"

namespace {

// Added to a wait so that an action has surely passed its end and does not stop just short of it.
constexpr double kFrame = 1.0 / 60;
// Player card 10013 of the sample tables: quality 3, 600 HP at level 1.
constexpr int kPlayerCard = 10013;
constexpr int kFullHp = 600;

// Builds the record a card displays. The target type is not part of the JSON and is set
// afterwards: 1 has the card looked up among the player cards, 2 among the NPC cards. The position
// is 0 for all records made here.
WarTargetObject* record(int type, int hp, int targetType = 1) {
    WarTargetObject* target = WarTargetObject::createWithJson("{\"tp\": " + std::to_string(type) +
                                                              ", \"po\": 0, \"hp\": " + std::to_string(hp) + "}");
    target->set_target_type(targetType);
    return target;
}

}  // namespace

class BattleCardTest : public PackagedAssetsTest {
protected:
    void SetUp() override {
        PackagedAssetsTest::SetUp();
        // Listens from before the first card exists, so a death posted too early would be seen as
        // well.
        deaths_ = NotificationRecorder::create({Card_Die_Post});
    }

    // A card of the record, on the stage, past its entrance.
    BattleCard* place(WarTargetObject* target) {
        // A function that returns a value cannot use ASSERT, so a failed build is reported here
        // and handed on as null; callers stop on it with their own ASSERT_NE.
        BattleCard* card = buildScreen<BattleCard>("BattleCard");
        EXPECT_NE(card, nullptr);
        if (card == nullptr) return nullptr;
        card->set_target_object(target);
        putOnStage(card);
        finishTimelines(card);  // "2", then "3"
        return card;
    }
    static std::string running(BattleCard* card) { return card->getAnimationManager()->running(); }
    // The running timeline ends now; what runs after it.
    static std::string afterEnd(BattleCard* card) {
        // Ends the timeline without moving the clock. The card starts its next timeline during
        // this call, so running() already names the successor.
        card->getAnimationManager()->finishRunning();
        return running(card);
    }
    static lumen::Color3B portrait(BattleCard* card) { return findMember(card, "role_sprite")->color(); }

    lumen::RefPtr<NotificationRecorder> deaths_;
};

TEST_F(BattleCardTest, ItShowsItsRecordsPicturesQualityBaseAndFullHp) {
    struct Case {
        const char* name;
        int type;
        int targetType;
        std::string picture;
        std::string base;
    };
    const std::vector<Case> cases = {
        {"player card", kPlayerCard, 1, "card_10013.png", "ui_dizuo_3.png"},
        {"NPC card", 50002, 2, "monster_50002.png", "ui_dizuo_3.png"},
        {"NPC card of quality 2", 50001, 2, "monster_50001.png", "ui_dizuo_2.png"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The record has 480 HP while the table gives card 10013 600. The checks on HP below show
        // that a full bar means the record's value, not the table's.
        BattleCard* card = place(record(c.type, 480, c.targetType));
        ASSERT_NE(card, nullptr);
        EXPECT_EQ(imageOf(card, "role_sprite"), c.picture);
        EXPECT_EQ(imageOf(card, "role_f_sprite"), c.picture);
        EXPECT_EQ(imageOf(card, "quality_sprite"), c.base);
        auto* glow = dynamic_cast<lumen::Sprite*>(findMember(card, "role_f_sprite"));
        // The second copy of the picture is a glow laid over the portrait, so it adds its light
        // while the portrait keeps a different blend.
        EXPECT_EQ(glow->blend(), lumen::BlendFunc::additive());
        auto* portraitSprite = dynamic_cast<lumen::Sprite*>(findMember(card, "role_sprite"));
        EXPECT_FALSE(portraitSprite->blend() == lumen::BlendFunc::additive());
        EXPECT_EQ(card->get_target_max_hp(), 480);
        EXPECT_FLOAT_EQ(card->hpBar()->percent(), 100);
    }
}

TEST_F(BattleCardTest, EveryCardTypeOfBothTablesHasItsQualityBaseInTheSheet) {
    CardConfig* config = CardConfig::shareConfig();
    // Both tables must be loaded before their lists are walked.
    config->load_card_type_list();
    config->load_npc_card_type_list();
    std::vector<std::pair<int, int>> types;  // (target type, card type)
    for (lumen::Ref* row : *config->get_card_type_list())
        types.push_back({1, static_cast<card_typeObject*>(row)->getcard_type_id()});
    for (lumen::Ref* row : *config->get_npc_card_type_list())
        types.push_back({2, static_cast<npc_card_typeObject*>(row)->getnpc_card_type_id()});
    // Without this an empty table would let the loop below pass with nothing checked.
    ASSERT_GT(types.size(), 2u);
    for (const auto& [targetType, type] : types) {
        SCOPED_TRACE(std::to_string(targetType) + ": " + std::to_string(type));
        BattleCard* card = place(record(type, kFullHp, targetType));
        ASSERT_NE(card, nullptr);
        const std::string base = imageOf(card, "quality_sprite");
        EXPECT_NE(engine().frames().find(base), nullptr) << base;
        // Takes the card off the stage, so cards do not pile up over the whole table.
        card->detach(true);
    }
    // No base was left as the layout has it for want of its frame.
    EXPECT_FALSE(log_.contains("frame(ui_dizuo_"));
}

TEST_F(BattleCardTest, TheHpBarFillsFromTheLeftOfItsFrame) {
    BattleCard* card = place(record(kPlayerCard, kFullHp));
    ASSERT_NE(card, nullptr);
    lumen::ProgressBar* bar = card->hpBar();
    ASSERT_NE(bar, nullptr);
    lumen::Node* frame = findMember(card, "hp_sprite");
    EXPECT_EQ(bar->parent(), frame);
    EXPECT_EQ(bar->position(), lumen::Point(frame->contentSize().width / 2, frame->contentSize().height / 2));
    EXPECT_EQ(bar->type(), lumen::ProgressBar::Type::Bar);
    // A midpoint at x = 0 with a change rate of (1, 0) makes the bar grow in width from its left
    // edge and keep its full height.
    EXPECT_EQ(bar->midpoint(), lumen::Point(0, 0));
    EXPECT_EQ(bar->changeRate(), lumen::Point(1, 0));
    EXPECT_EQ(bar->sprite()->imageName(), BattleCard::kHpFrame);
}

TEST_F(BattleCardTest, TheBarMovesToTheNewHpShareInATenthOfASecond) {
    struct Case {
        int recordHp;
        int hp;
        float percent;
    };
    // A record of 0 HP shows an empty bar, and nothing is divided by it.
    const std::vector<Case> cases = {{kFullHp, 150, 25}, {kFullHp, 0, 0}, {kFullHp, 900, 150}, {0, 0, 0}, {0, 30, 0}};
    // The share is new HP over the record's HP: 150 / 600 is 25 and 900 / 600 is 150, which is not
    // capped at 100.
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.recordHp) + " -> " + std::to_string(c.hp));
        BattleCard* card = place(record(kPlayerCard, c.recordHp));
        ASSERT_NE(card, nullptr);
        // Takes the HP that is left, not the amount lost. get_target_max_hp() then returns that
        // new value in spite of its name.
        card->subtractionForTargetHp(c.hp);
        EXPECT_EQ(card->get_target_max_hp(), c.hp);
        advance(BattleCard::kHpSeconds / 2);
        // Halfway through, the bar must lie strictly between 100 and its goal, on either side: 25
        // to 100 when HP falls, 100 to 150 when it rises. A record of 0 HP starts and ends at 0,
        // so there is no movement to measure.
        if (c.recordHp > 0) {
            EXPECT_GT(card->hpBar()->percent(), std::min(c.percent, 100.0f));
            EXPECT_LT(card->hpBar()->percent(), std::max(c.percent, 100.0f));
        }
        advance(BattleCard::kHpSeconds / 2 + kFrame);
        EXPECT_FLOAT_EQ(card->hpBar()->percent(), c.percent);
    }
}

TEST_F(BattleCardTest, EachActionGoesBackToIdleWhenItEnds) {
    BattleCard* card = place(record(kPlayerCard, kFullHp));
    ASSERT_NE(card, nullptr);
    struct Case {
        const char* name;
        void (BattleCard::*act)();
        std::string timeline;
    };
    card->set_skip_count(1);
    const std::vector<Case> cases = {{"skill", &BattleCard::actionForSkill, "5"},
                                     {"hit", &BattleCard::actionForHit, "7"},
                                     {"stun", &BattleCard::actionForSkip, "6"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        (card->*c.act)();
        EXPECT_EQ(running(card), c.timeline);
        // Back in idle, "3", which is also where the next row starts from.
        EXPECT_EQ(afterEnd(card), "3");
    }
    EXPECT_TRUE(deaths_->posts().empty());
}

TEST_F(BattleCardTest, TheEntranceEndsInIdleOnTheClock) {
    // Built by hand and not with place(), which would cut the entrance short; here the clock has
    // to play "2" to its end within 2 seconds.
    BattleCard* card = buildScreen<BattleCard>("BattleCard");
    ASSERT_NE(card, nullptr);
    card->set_target_object(record(kPlayerCard, kFullHp));
    putOnStage(card);
    EXPECT_EQ(running(card), "2");
    ASSERT_TRUE(runUntil([&] { return running(card) == "3"; }, 2));
}

TEST_F(BattleCardTest, AHitToNoHpIsFollowedByDeathWhichAsksForTheCardsRemoval) {
    BattleCard* card = place(record(kPlayerCard, kFullHp));
    ASSERT_NE(card, nullptr);
    // Losing the last HP does not start the death by itself. The hit plays first, and the card
    // looks at its HP when the hit ends.
    card->subtractionForTargetHp(0);
    card->actionForHit();
    EXPECT_EQ(running(card), "7");
    EXPECT_EQ(afterEnd(card), "9");
    EXPECT_EQ(portrait(card), BattleCard::kFreeColor);
    EXPECT_TRUE(deaths_->posts().empty());
    card->getAnimationManager()->finishRunning();
    ASSERT_EQ(deaths_->posts().size(), 1u);
    // The post carries the card itself, so the listener knows which one to remove.
    EXPECT_EQ(deaths_->posts()[0].object.get(), card);
    // Nothing removed it here: it stays where it is.
    EXPECT_NE(card->parent(), nullptr);
}

TEST_F(BattleCardTest, AStunnedCardGreysOnItsTurnsUntilTheLastThenTurnsWhite) {
    BattleCard* card = place(record(kPlayerCard, kFullHp));
    ASSERT_NE(card, nullptr);
    card->set_skip_count(2);
    card->actionForSkip();
    EXPECT_EQ(running(card), "6");
    // The stun's own timeline ends in idle and leaves the count at 2; the count goes down in
    // check_skip_count(), once per turn.
    EXPECT_EQ(afterEnd(card), "3");

    card->check_skip_count();
    EXPECT_EQ(card->get_skip_count(), 1);
    EXPECT_EQ(portrait(card), BattleCard::kStunnedColor);

    // With nothing running, the "3" found below can only have been started by the check that ends
    // the stun.
    card->getAnimationManager()->stop();
    card->check_skip_count();
    EXPECT_EQ(card->get_skip_count(), 0);
    EXPECT_EQ(portrait(card), BattleCard::kFreeColor);
    EXPECT_EQ(running(card), "3");

    // Its turn with no stun left: still free.
    card->check_skip_count();
    // The count stops at 0 and does not go negative.
    EXPECT_EQ(card->get_skip_count(), 0);
    EXPECT_EQ(portrait(card), BattleCard::kFreeColor);
}

TEST_F(BattleCardTest, AStunOnACardWithoutHpIsItsDeathInGrey) {
    BattleCard* card = place(record(kPlayerCard, kFullHp));
    ASSERT_NE(card, nullptr);
    card->subtractionForTargetHp(0);
    card->set_skip_count(2);
    // With no HP left the stun timeline "6" is skipped and death "9" starts at once. The card is
    // grey while it dies, unlike after a hit, where it keeps its free colour.
    card->actionForSkip();
    EXPECT_EQ(running(card), "9");
    EXPECT_EQ(portrait(card), BattleCard::kStunnedColor);
    card->getAnimationManager()->finishRunning();
    EXPECT_EQ(deaths_->posts().size(), 1u);
}
