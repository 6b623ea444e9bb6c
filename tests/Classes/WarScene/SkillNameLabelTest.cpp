// A card skill's name on the manual clock: a blue label of the default font
// that bounces out over 1.5 s, stays 0.5 s and goes.
#include "WarScene/SkillNameLabel.h"
#include "engine/actions/ActionEase.h"
#include "support/PackagedAssetsTest.h"

class SkillNameLabelTest : public PackagedAssetsTest {};

TEST_F(SkillNameLabelTest, TheNameBouncesOutOverOneAndAHalfSecondsAndGoesHalfASecondLater) {
    SkillNameLabel* name = SkillNameLabel::create_text("烈焰斩");
    ASSERT_NE(name, nullptr);
    lumen::RefPtr<SkillNameLabel> keep = name;
    ASSERT_EQ(name->childCount(), 1u);
    auto* label = dynamic_cast<lumen::Label*>(name->children()[0]);
    ASSERT_NE(label, nullptr);
    EXPECT_EQ(label->getString(), "烈焰斩");
    EXPECT_EQ(label->fontName(), "");
    EXPECT_EQ(label->fontSize(), 16);
    EXPECT_EQ(label->color(), lumen::Color3B(0, 0, 255));
    EXPECT_EQ(label->scaleX(), 0);
    putOnStage(name, nullptr, 1000);
    advance(0.75);
    EXPECT_FLOAT_EQ(label->scaleX(), static_cast<float>(lumen::EaseBounceOut::bounceOut(0.5)));
    advance(0.75);
    EXPECT_EQ(label->scaleX(), 1);
    EXPECT_EQ(label->scaleY(), 1);
    advance(0.49);
    EXPECT_NE(name->parent(), nullptr);
    advance(0.01);
    EXPECT_EQ(name->parent(), nullptr);
}
