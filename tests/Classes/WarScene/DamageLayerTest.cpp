// The floating numbers of the card field, shown through the damage layer as
// the field shows them: the sprites of each number from the digit sheet,
// left to right at whole-number places, and the number's bounce, pause,
// notice and end on the manual clock.
#include <string>
#include <vector>

#include "NotificationNames.h"
#include "WarScene/DamageLayer.h"
#include "WarScene/NewDamageNode.h"
#include "engine/actions/ActionEase.h"
#include "support/NotificationRecorder.h"
#include "support/PackagedAssetsTest.h"

namespace {
// A sprite of a number: its frame and the x of its centre.
struct Placed {
    std::string frame;
    float x;
    // Exact float comparison is enough here because the places expected in this file are whole
    // numbers.
    bool operator==(const Placed& o) const { return frame == o.frame && x == o.x; }
};
// Lets a failed comparison print a sprite as its frame and place, such as red_3.png@47.
std::ostream& operator<<(std::ostream& out, const Placed& p) { return out << p.frame << "@" << p.x; }

struct Case {
    const char* name;
    DamageType type;
    int value;
    std::vector<Placed> sprites;
};
}  // namespace

class DamageLayerTest : public PackagedAssetsTest {
protected:
    void SetUp() override {
        PackagedAssetsTest::SetUp();
        layer_ = DamageLayer::create();
        ASSERT_NE(layer_, nullptr);
        putOnStage(layer_, nullptr, 9999);
    }

    // The number the layer shows for one hit at `point`, and its sprites.
    NewDamageNode* show(DamageType type, int value, lumen::Point point = lumen::Point(100, 200)) {
        // Nothing steps the clock in here, so numbers from earlier calls may still be on the
        // layer. The new one is taken as the last child. The result is null if the layer is empty
        // or its last child is of another type.
        layer_->action_damage_num(type, point, value, 1);
        return layer_->childCount() == 0 ? nullptr : dynamic_cast<NewDamageNode*>(layer_->children().back());
    }
    // Children are read in the order they were added, so the order of the digits is compared as
    // well as their places. A child that is not a sprite fails the test and is left out of the
    // list.
    static std::vector<Placed> sprites(NewDamageNode* number) {
        std::vector<Placed> out;
        for (lumen::Node* child : number->children()) {
            auto* sprite = dynamic_cast<lumen::Sprite*>(child);
            EXPECT_NE(sprite, nullptr);
            EXPECT_EQ(child->position().y, 0);
            if (sprite != nullptr) out.push_back({sprite->imageName(), child->position().x});
        }
        return out;
    }
    // The ASSERT only leaves this helper: the cases after a missing number are skipped, but the
    // calling test goes on.
    void expectNumbers(const std::vector<Case>& cases) {
        for (const Case& c : cases) {
            SCOPED_TRACE(c.name);
            NewDamageNode* number = show(c.type, c.value);
            ASSERT_NE(number, nullptr);
            EXPECT_EQ(sprites(number), c.sprites);
        }
    }
    // Only these frames in the cache, each of its width (32 high).
    void onlyFrames(const std::vector<std::pair<std::string, float>>& frames) {
        // Clearing comes first so that a frame left out of the list is really missing, even if the
        // packaged sheet had supplied it.
        engine().frames().clear();
        for (const auto& [name, width] : frames)
            engine().frames().add(lumen::make<lumen::SpriteFrame>(name, nullptr, lumen::Rect(0, 0, width, 32)));
    }

    DamageLayer* layer_ = nullptr;
};

// The packaged sheet: digits, signs 24 wide and the critical mark 60.
TEST_F(DamageLayerTest, EachTypeShowsItsSignAndDigitsFromTheSheet) {
    // With 24-wide frames a sign is centred at 12 and the digits follow at 36, 60 and so on. The
    // critical mark is centred at 0 instead, so its right edge is at 30. The first digit starts 5
    // further on, at 35, which puts its centre at 35 + 12 = 47 and the next one at 71. Without a
    // sign the first digit takes the place at 12.
    expectNumbers({
        {"0 of type 0", DamageType_Damage, 0, {{"jian.png", 12}, {"red_0.png", 36}}},
        {"1205 healed",
         DamageType_Heal,
         1205,
         {{"jia.png", 12}, {"green_1.png", 36}, {"green_2.png", 60}, {"green_0.png", 84}, {"green_5.png", 108}}},
        {"a critical 37", DamageType_Critical, 37, {{"Critical.png", 0}, {"red_3.png", 47}, {"red_7.png", 71}}},
        {"-45 shows 45", DamageType_Damage, -45, {{"jian.png", 12}, {"red_4.png", 36}, {"red_5.png", 60}}},
        {"a healing of -7 shows 7", DamageType_Heal, -7, {{"jia.png", 12}, {"green_7.png", 36}}},
        {"a type without a sign", static_cast<DamageType>(5), 90, {{"red_9.png", 12}, {"red_0.png", 36}}},
    });
    EXPECT_EQ(log_.count(lumen::LogLevel::Error), 0u);
}

// Odd widths: every place and every cursor is cut to a whole number.
TEST_F(DamageLayerTest, PlacesAreCutToWholeNumbersAndMissingFramesAddNothing) {
    onlyFrames({{"Critical.png", 61},
                {"jian.png", 25},
                {"red_0.png", 23},
                {"red_3.png", 23},
                {"red_7.png", 23},
                {"red_5.png", 23},
                {"green_1.png", 23}});
    // For the critical 37, half of 61 plus the gap of 5 is 35.5, cut to 35. The 3 goes to 35 +
    // 11.5, cut to 46, and its right edge 57.5 is cut to 57, so the 7 lands at 68. Cutting only
    // the places would give 69. A missing frame does not move the cursor: without green_2 the
    // second green_1 follows the first directly, at 22 + 11.5, cut to 33.
    expectNumbers({
        {"0 of type 0", DamageType_Damage, 0, {{"jian.png", 12}, {"red_0.png", 35}}},
        {"a critical 37", DamageType_Critical, 37, {{"Critical.png", 0}, {"red_3.png", 46}, {"red_7.png", 68}}},
        {"-45 without red_4", DamageType_Damage, -45, {{"jian.png", 12}, {"red_5.png", 35}}},
        {"a healing without jia.png or green_2", DamageType_Heal, 121, {{"green_1.png", 11}, {"green_1.png", 33}}},
    });
    // With the mark missing its gap goes too: the digit starts from 0 and lands at 11.5, cut to
    // 11.
    onlyFrames({{"red_3.png", 23}});
    expectNumbers({{"a critical without its mark", DamageType_Critical, 3, {{"red_3.png", 11}}}});
    // The first two names come from the earlier set of frames and the last from the second set, so
    // the log is read after both.
    EXPECT_TRUE(log_.contains("red_4.png"));
    EXPECT_TRUE(log_.contains("jia.png"));
    EXPECT_TRUE(log_.contains("Critical.png"));
}

TEST_F(DamageLayerTest, ANumberBouncesOutPausesThenTellsTheSceneAndGoes) {
    lumen::RefPtr<NotificationRecorder> ends = NotificationRecorder::create({BATTLE_FIELD_CARD_DAMAGE_ANIMIATION_END});
    NewDamageNode* number = show(DamageType_Damage, 12, lumen::Point(100, 200));
    ASSERT_NE(number, nullptr);
    // Holds the number past its removal from the layer, so that its parent can still be read
    // afterwards.
    lumen::RefPtr<NewDamageNode> keep = number;
    EXPECT_EQ(number->position(), lumen::Point(100, 200));
    EXPECT_EQ(number->scaleX(), 0);
    // Half of the 0.5 s growth, hence the bounce curve at 0.5.
    advance(0.25);
    EXPECT_FLOAT_EQ(number->scaleX(), static_cast<float>(lumen::EaseBounceOut::bounceOut(0.5)));
    EXPECT_FLOAT_EQ(number->scaleY(), number->scaleX());
    advance(0.25);
    EXPECT_EQ(number->scaleX(), 1);
    // This stops at 0.99 s, just short of the end: 0.5 s of growth and 0.5 s of pause. The last
    // 0.01 s must bring both the notice and the removal.
    advance(0.49);
    EXPECT_TRUE(ends->posts().empty());
    EXPECT_EQ(number->parent(), layer_);
    advance(0.01);
    ASSERT_EQ(ends->posts().size(), 1u);
    // The notice carries no object, so a listener cannot tell from it which number ended.
    EXPECT_EQ(ends->posts()[0].object.get(), nullptr);
    EXPECT_EQ(number->parent(), nullptr);
    EXPECT_EQ(layer_->childCount(), 0u);
    // Another second shows that the notice is not posted again.
    advance(1);
    EXPECT_EQ(ends->posts().size(), 1u);
}

TEST_F(DamageLayerTest, NumbersShownTogetherEachEndOnTheirOwnTime) {
    lumen::RefPtr<NotificationRecorder> ends = NotificationRecorder::create({BATTLE_FIELD_CARD_DAMAGE_ANIMIATION_END});
    show(DamageType_Damage, 1);
    advance(0.4);
    show(DamageType_Critical, 2);
    show(DamageType_Heal, 3);
    // The first number is now 1 s old and ends, while the two shown at 0.4 s are only 0.6 s old.
    // Each posts its own notice, even when two end together.
    advance(0.6);
    EXPECT_EQ(ends->posts().size(), 1u);
    EXPECT_EQ(layer_->childCount(), 2u);
    advance(0.4);
    EXPECT_EQ(ends->posts().size(), 3u);
    EXPECT_EQ(layer_->childCount(), 0u);
}
