/*
 * Checks that functions unlock by the player's role level and that a lock badge names the level
 * needed. The first test swaps the role held by the shared CoreData and asks FunctionLock again
 * after each swap, so the answers depend on that shared state. The second builds a badge from a
 * sprite sheet written for the test, changes its function type and follows the label, then checks
 * that the sheet is let go.
 */
#include <string>

#include "GameData/CoreData.h"
#include "GameData/FunctionLock.h"
#include "engine/scene/Label.h"
#include "support/EngineTest.h"

class FunctionLockTest : public EngineTest {};

TEST_F(FunctionLockTest, FunctionLocksByRoleLevel) {
    CoreData* core = CoreData::shareCoreData();
    core->set_my_role_info(nullptr);
    // No role yet: everything that has a level is locked.
    EXPECT_TRUE(FunctionLock::isFunctionLock(E_Function_Tower));
    EXPECT_TRUE(FunctionLock::isFunctionLock(E_Function_Arena));
    EXPECT_FALSE(FunctionLock::isFunctionLock(E_Function_None));

    struct Case {
        int level;
        bool tower, snatch, arena;
    };
    // The levels sit on both sides of each threshold: arena opens at 10, snatch at 15 and tower at
    // 20, so 14 still locks snatch and 15 does not.
    const Case cases[] = {
        {-1, true, true, true},   {9, true, true, true},    {10, true, true, false},   {14, true, true, false},
        {15, true, false, false}, {19, true, false, false}, {20, false, false, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.level);
        core->set_my_role_info(role_pObject::createFromJson("{\"3\": " + std::to_string(c.level) + "}"));
        EXPECT_EQ(FunctionLock::isFunctionLock(E_Function_Tower), c.tower);
        EXPECT_EQ(FunctionLock::isFunctionLock(E_Function_Snatch), c.snatch);
        EXPECT_EQ(FunctionLock::isFunctionLock(E_Function_Arena), c.arena);
        EXPECT_FALSE(FunctionLock::isFunctionLock(static_cast<E_Function>(4)));
    }
}

TEST_F(FunctionLockTest, LockBadge) {
    // zz10.png is 20 high, which gives the label's -4 below: 0.2 * 20.
    writeSheet("beibao_image.plist", "beibao_image.png", {{"ui_beibao_lock.png", 30, 30}, {"zz10.png", 30, 20}});
    {
        lumen::RefPtr<FunctionLock> badge(FunctionLock::create());
        EXPECT_EQ(engine().frames().loadCount("beibao_image.plist"), 1u);
        EXPECT_EQ(badge->contentSize().width, 100);
        ASSERT_EQ(badge->children().size(), 3u);
        // The plate and the label sit 0.2 of the plate's height down.
        EXPECT_EQ(badge->getLabel()->position().y, -4);
        badge->setFunctionType(E_Function_Snatch);
        EXPECT_EQ(badge->getLabel()->getString(), "15级解锁");
        badge->setFunctionType(E_Function_None);
        EXPECT_EQ(badge->getLabel()->getString(), "10级解锁");
        badge->setFunctionType(static_cast<E_Function>(7));  // kept, nothing shown anew
        EXPECT_EQ(badge->getFunctionType(), 7);
        EXPECT_EQ(badge->getLabel()->getString(), "10级解锁");
    }
    // The RefPtr is gone at the brace above; one frame later the sheet's load count must be back
    // at 0.
    stepFrames(1);
    EXPECT_EQ(engine().frames().loadCount("beibao_image.plist"), 0u);
}
