// The impact effects and the effect layouts of the skill rows, from the
// packaged files on the manual clock: every song, fly and hit layout a row
// names builds as the class the field builds it as and plays a timeline
// that ends within the row's time for that step.
#include <string>
#include <vector>

#include "GameData/BattleConfig.h"
#include "NotificationNames.h"
#include "UIEffectLand.h"
#include "WarScene/BattleEffect.h"
#include "WarScene/FlyEffect.h"
#include "engine/base/Dictionary.h"
#include "support/NotificationRecorder.h"
#include "support/PackagedAssetsTest.h"

namespace {
constexpr const char* kNone = "null";

struct Step {
    std::string layout;
    double seconds;
};
}  // namespace

class BattleEffectTest : public PackagedAssetsTest {
protected:
    // The named layouts of one step of every row, with that step's time.
    static std::vector<Step> steps(std::string (skill_effect_typeObject::*name)() const,
                                   int (skill_effect_typeObject::*millis)() const) {
        std::vector<Step> out;
        for (lumen::Ref* item : *BattleConfig::shareConfig()->get_effect_type_list()) {
            skill_effect_typeObject* row =
                skill_effect_typeObject::createWithJsonData(lumen::as<lumen::Dictionary>(item));
            if ((row->*name)() != kNone) out.push_back({(row->*name)(), (row->*millis)() / 1000.0});
        }
        EXPECT_FALSE(out.empty());
        return out;
    }

    // Whether the layout's timeline ran to its end within `seconds`.
    template <class T>
    bool endsWithin(T* effect, double seconds) {
        lumen::RefPtr<lumen::Timelines> timelines = effect->getAnimationManager();  // outlives an effect that goes
        if (timelines == nullptr || timelines->running().empty()) return false;
        advance(seconds);
        return timelines->running().empty();
    }
};

TEST_F(BattleEffectTest, AnImpactPostsItsEndOnceAndRemovesItself) {
    lumen::RefPtr<NotificationRecorder> ends = NotificationRecorder::create({BATTLEEFFECT_PLAY_OVER_NOTIFICATION});
    BattleEffect* effect = BattleEffect::createCCBNodeAndAnmitionmanage("hit_slash", BattleEffect::kClass);
    ASSERT_NE(effect, nullptr);
    lumen::RefPtr<BattleEffect> keep = effect;
    putOnStage(effect, nullptr, 20);
    advance(0.1);
    EXPECT_TRUE(ends->posts().empty());
    EXPECT_NE(effect->parent(), nullptr);
    advance(0.1);  // "hit_slash" plays 0.2 s
    ASSERT_EQ(ends->posts().size(), 1u);
    EXPECT_EQ(ends->posts()[0].object.get(), nullptr);
    EXPECT_EQ(effect->parent(), nullptr);
    advance(1);
    EXPECT_EQ(ends->posts().size(), 1u);
}

TEST_F(BattleEffectTest, EveryLayoutTheSkillRowsNamePlaysWithinItsStep) {
    for (const Step& hit : steps(&skill_effect_typeObject::getskill_effect_type_hit_act_name,
                                 &skill_effect_typeObject::getskill_effect_type_hit_act_time)) {
        SCOPED_TRACE("hit " + hit.layout);
        BattleEffect* effect = BattleEffect::createCCBNodeAndAnmitionmanage(hit.layout, BattleEffect::kClass);
        ASSERT_NE(effect, nullptr);
        putOnStage(effect);
        EXPECT_TRUE(endsWithin(effect, hit.seconds));
    }
    for (const Step& fly : steps(&skill_effect_typeObject::getskill_effect_type_fly_act_name,
                                 &skill_effect_typeObject::getskill_effect_type_fly_act_time)) {
        SCOPED_TRACE("fly " + fly.layout);
        FlyEffect* effect = FlyEffect::createCCBNodeAndAnmitionmanage(fly.layout, FlyEffect::kClass);
        ASSERT_NE(effect, nullptr);
        lumen::RefPtr<FlyEffect> keep = effect;
        putOnStage(effect);
        EXPECT_TRUE(endsWithin(effect, fly.seconds));
        EXPECT_NE(effect->parent(), nullptr);  // the flight, not the timeline, ends a projectile
        effect->detach();
    }
    for (const Step& song : steps(&skill_effect_typeObject::getskill_effect_type_song_act_name,
                                  &skill_effect_typeObject::getskill_effect_type_song_act_time)) {
        SCOPED_TRACE("song " + song.layout);
        UIEffectLand* effect = UIEffectLand::createCCBNodeAndAnmitionmanage(song.layout, "UIEffectLand");
        ASSERT_NE(effect, nullptr);
        putOnStage(effect);
        EXPECT_TRUE(endsWithin(effect, song.seconds));
    }
    EXPECT_EQ(log_.checks(), 0u);
}
