// The projectiles of the card field on the manual clock: a flight takes the
// row's fly time for the whole screen width and proportionally less for a
// shorter way, and the projectile goes when it arrives.
#include "WarScene/FlyEffect.h"
#include "WarScene/FlyEffectManage.h"
#include "support/PackagedAssetsTest.h"

class FlyEffectManageTest : public PackagedAssetsTest {};

TEST_F(FlyEffectManageTest, AFlightTakesItsShareOfTheScreenWidthsTime) {
    struct Case {
        const char* name;
        lumen::Point from;
        lumen::Point to;
        float time;
        double seconds;
    };
    const Case cases[] = {
        {"half the width (between two cards)", {80, 240}, {240, 240}, 0.6f, 0.3},
        {"the whole width", {0, 100}, {320, 100}, 0.4f, 0.4},
        {"upwards, 192 of 320 points", {160, 100}, {160, 292}, 0.5f, 0.3},
        {"a slant of 160 (96 across, 128 up)", {100, 100}, {196, 228}, 0.6f, 0.3},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        FlyEffectManage* flight = FlyEffectManage::create_effect_name("fly_arrow");
        ASSERT_NE(flight, nullptr);
        ASSERT_NE(findFirst<FlyEffect>(flight), nullptr);
        lumen::RefPtr<FlyEffectManage> keep = flight;
        flight->setPosition(c.from);
        flight->set_destination_point(c.to);
        flight->set_time(c.time);
        advance(0.5);  // nothing moves before it is on the stage
        EXPECT_EQ(flight->position(), c.from);
        putOnStage(flight, nullptr, 999);
        advance(c.seconds - 0.02);
        EXPECT_NE(flight->parent(), nullptr);
        EXPECT_NE(flight->position(), c.to);
        advance(0.02);
        EXPECT_EQ(flight->parent(), nullptr);
        EXPECT_EQ(flight->position(), c.to);
    }
}

TEST_F(FlyEffectManageTest, ALayoutThatIsNotThereGivesNoProjectile) {
    EXPECT_EQ(FlyEffectManage::create_effect_name("fly_nowhere"), nullptr);
}
