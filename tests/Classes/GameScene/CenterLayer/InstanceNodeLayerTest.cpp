// The node popup as its openers build it: what they set before adding it
// holds on the stage, and its back button takes it off.
#include <gtest/gtest.h>

#include "GameScene/CenterLayer/InstanceNodeLayer.h"
#include "engine/base/RefPtr.h"
#include "support/PackagedAssetsTest.h"

namespace {

class InstanceNodeLayerTest : public PackagedAssetsTest {};

TEST_F(InstanceNodeLayerTest, KeepsWhatItsOpenerSetAndCloses) {
    lumen::RefPtr<InstanceNodeLayer> popup(
        InstanceNodeLayer::createCCBNodeAndAnmitionmanage("InstanceNodeLayer", "InstanceNodeLayer"));
    ASSERT_NE(popup.get(), nullptr);
    popup->set_chapter_id(11);
    popup->set_section_id(1101);
    popup->setCompleteLevel(2);
    popup->setTenBtnVisiable(false);
    popup->setActivityCountVisiable(true);
    scene()->addChild(popup.get(), 4, 10000);
    EXPECT_EQ(popup->get_chapter_id(), 11);
    EXPECT_EQ(popup->get_section_id(), 1101);
    EXPECT_EQ(popup->getCompleteLevel(), 2);
    EXPECT_FALSE(popup->tenBtnVisible());
    EXPECT_TRUE(popup->activityCountVisible());
    popup->on_back_click(nullptr, 0);
    EXPECT_EQ(popup->parent(), nullptr);
}

}  // namespace
