#include <string>

#include "GameScene/CenterLayer/RewardOther.h"
#include "support/PackagedAssetsTest.h"

class RewardOtherTest : public PackagedAssetsTest {
protected:
    // The icon as its owners build it, on the stage.
    RewardOther* show(E_RewardType numbering, int type, int count) {
        RewardOther* icon = RewardOther::createCCBNodeAndAnmitionmanage("RewardOther", "RewardOther");
        if (icon == nullptr) return nullptr;
        icon->setRewardType(numbering);
        icon->set_type(type);
        icon->set_count(count);
        putOnStage(icon);
        return icon;
    }
};

// Each numbering gives its types their icons; a type outside it keeps the
// icon of the layout, and the count shows either way. The frames come from
// the sheets the icon loads itself.
TEST_F(RewardOtherTest, TheNumberingPicksTheIconOfTheType) {
    ASSERT_EQ(engine().frames().find("ty_coin.png"), nullptr);
    const std::string laidOut = "ty_kong.png";
    struct Case {
        E_RewardType numbering;
        int type;
        std::string image;
    };
    const Case cases[] = {
        {kRewardTypeDrop, 1, "ty_coin.png"},
        {kRewardTypeDrop, 2, "ty_stone.png"},  // diamonds, as type 5 of the task numbering
        {kRewardTypeDrop, 3, "ui_zhandou_jlsicon.png"},
        {kRewardTypeDrop, 4, "ty_renwujingyan.png"},
        {kRewardTypeDrop, 5, "ty_kapianjingyan.png"},
        {kRewardTypeDrop, 0, laidOut},
        {kRewardTypeDrop, 6, laidOut},
        {kRewardTypeTask, 1, laidOut},  // gold in the drop numbering, nothing here
        {kRewardTypeTask, 2, laidOut},
        {kRewardTypeTask, 3, "ty_prestige.png"},
        {kRewardTypeTask, 4, "ty_friend.png"},
        {kRewardTypeTask, 5, "ty_stone.png"},
        {kRewardTypeTask, 6, "ty_coin.png"},
        {kRewardTypeTask, 7, "ui_zhandou_jlsicon.png"},
        {kRewardTypeTask, 8, laidOut},
        {kRewardTypeNone, 1, laidOut},  // no numbering set: the count only
        {kRewardTypeNone, 5, laidOut},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE("numbering " + std::to_string(c.numbering) + " type " + std::to_string(c.type));
        RewardOther* icon = show(c.numbering, c.type, 120);
        ASSERT_NE(icon, nullptr);
        EXPECT_EQ(imageOf(icon, "icon_sprite"), c.image);
        EXPECT_EQ(textOf(icon, "m_pCount"), "120");
    }
    EXPECT_EQ(log_.count(lumen::LogLevel::Error), 0u);
}

TEST_F(RewardOtherTest, TheOwnerRedrawsAfterChangingTheValues) {
    RewardOther* icon = show(kRewardTypeDrop, 1, 50);
    ASSERT_NE(icon, nullptr);
    icon->set_type(5);
    icon->set_count(800);
    icon->upload_value();
    EXPECT_EQ(imageOf(icon, "icon_sprite"), "ty_kapianjingyan.png");
    EXPECT_EQ(textOf(icon, "m_pCount"), "800");
    icon->showCount(false);
    EXPECT_FALSE(findMember(icon, "m_pCount")->visible());
}
