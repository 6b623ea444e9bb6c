// The union skill's animation from its packaged layout on the manual clock:
// the team's card pictures in their places, and the end of the skill's
// timeline.
#include <string>
#include <vector>

#include "NotificationNames.h"
#include "WarScene/BattleSkillAnimation.h"
#include "engine/base/Integer.h"
#include "support/NotificationRecorder.h"
#include "support/PackagedAssetsTest.h"

namespace {
// The picture the layout gives a place before a card takes it. It stays on a hidden place, which
// is why places() asks for visibility before it reads the image.
constexpr const char* kLayoutPicture = "create_role_card.png";

lumen::Array* cardTypes(const std::vector<int>& ids) {
    lumen::Array* types = lumen::Array::create();
    for (int id : ids) types->append(lumen::Integer::create(id));
    return types;
}
}  // namespace

// Builds the animation from its packaged layout, hands it a team as a list of card type ids, and
// reads the places back as picture names. Only the timeline test puts it on stage and moves the
// clock.
class BattleSkillAnimationTest : public PackagedAssetsTest {
protected:
    BattleSkillAnimation* build() {
        return buildScreen<BattleSkillAnimation>(BattleSkillAnimation::kFile, BattleSkillAnimation::kFile);
    }
    // What each of the five places shows: its picture, or "" while hidden.
    static std::vector<std::string> places(BattleSkillAnimation* animation) {
        std::vector<std::string> out;
        for (int i = 1; i <= BattleSkillAnimation::kCardPlaces; ++i) {
            std::string place = "card_sprite_" + std::to_string(i);
            out.push_back(findMember(animation, place)->visible() ? imageOf(animation, place) : "");
        }
        return out;
    }
};

TEST_F(BattleSkillAnimationTest, EachCardOfTheTeamTakesItsPlace) {
    struct Case {
        const char* name;
        std::vector<int> types;
        std::vector<std::string> places;
    };
    // Places go by position in the team. With six cards the index 5 falls back to the first place,
    // so card_10024.png replaces card_10013.png while the other four stay. An unknown id leaves a
    // gap, and the cards behind it do not move up.
    const Case cases[] = {
        {"three cards", {10013, 10014, 10015}, {"card_10013.png", "card_10014.png", "card_10015.png", "", ""}},
        {"none", {}, {"", "", "", "", ""}},
        {"a sixth card takes the first place again",
         {10013, 10014, 10015, 10016, 10023, 10024},
         {"card_10024.png", "card_10014.png", "card_10015.png", "card_10016.png", "card_10023.png"}},
        {"a card the tables do not know keeps its place hidden",
         {10013, 99999, 10015},
         {"card_10013.png", "", "card_10015.png", "", ""}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Each case needs a fresh animation, since the check below expects all five places hidden
        // before the team is set.
        BattleSkillAnimation* animation = build();
        ASSERT_NE(animation, nullptr);
        ASSERT_EQ(places(animation), std::vector<std::string>(5, ""));
        EXPECT_EQ(imageOf(animation, "card_sprite_4"), kLayoutPicture);
        animation->replay_card_type(cardTypes(c.types));
        EXPECT_EQ(places(animation), c.places);
    }
    EXPECT_TRUE(log_.contains("99999"));
}

TEST_F(BattleSkillAnimationTest, APlaceIsChosenByTheCardsIndex) {
    BattleSkillAnimation* animation = build();
    ASSERT_NE(animation, nullptr);
    // Indexes 0 to 4 map to the place numbered one higher; 5, 9 and -1 lie outside that range and
    // give the first place.
    const std::pair<int, const char*> cases[] = {{0, "card_sprite_1"}, {1, "card_sprite_2"},  {4, "card_sprite_5"},
                                                 {5, "card_sprite_1"}, {-1, "card_sprite_1"}, {9, "card_sprite_1"}};
    for (const auto& [index, place] : cases) {
        SCOPED_TRACE(index);
        EXPECT_EQ(animation->select_card_sprite(index), findMember(animation, place));
    }
}

TEST_F(BattleSkillAnimationTest, TheEndOfTheSkillsTimelineIsPostedOnceAndTheAnimationGoes) {
    lumen::RefPtr<NotificationRecorder> ends = NotificationRecorder::create({BATTLESKILL_ANIMATION_END});
    // This reference keeps the animation alive once it has left the stage, so its parent can still
    // be read at the end.
    lumen::RefPtr<BattleSkillAnimation> animation = build();
    ASSERT_NE(animation, nullptr);
    animation->replay_card_type(cardTypes({10013}));
    putOnStage(animation.get());
    // The two steps add up to 2 seconds: nothing may happen at 1.99, and the last hundredth brings
    // both the post and the removal.
    advance(1.99);
    EXPECT_TRUE(ends->posts().empty());
    EXPECT_NE(animation->parent(), nullptr);
    advance(0.01);
    ASSERT_EQ(ends->posts().size(), 1u);
    EXPECT_EQ(ends->posts()[0].object.get(), nullptr);
    EXPECT_EQ(animation->parent(), nullptr);
    // Another full length of the timeline passes, to show that it neither repeats nor posts again.
    advance(2);
    EXPECT_EQ(ends->posts().size(), 1u);
}
