// The card, item, equipment, role and shop logic as singletons: one
// instance registered once, release() taking its handlers away even while
// something still holds it, clear() making room for a fresh instance, and
// the kept properties' setters.
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "Logic/CardLogic.h"
#include "Logic/EquipLogic.h"
#include "Logic/ItemLogic.h"
#include "Logic/RoleLogic.h"
#include "Logic/ShopLogic.h"
#include "MsgObject/BaseReusltData.h"
#include "NotificationNames.h"
#include "Protocol/ActionManage.h"
#include "Protocol/KindMacros.h"
#include "Protocol/QueryActionManage.h"
#include "engine/base/Dictionary.h"
#include "support/GameTest.h"
#include "support/NotificationRecorder.h"

namespace {

// One singleton: how to reach it, a reply kind it handles and what it posts for it.
struct Singleton {
    const char* name;
    // Functions rather than a pointer, because the instance changes whenever clear() has run.
    std::function<lumen::Ref*()> share;
    std::function<void()> clear;
    // Picks the manager the key is registered under: true for the action manager, false for the
    // query manager. With the wrong one the reply reaches no handler and the count stays 0.
    bool action;
    const char* key;
    const char* notification;
};

// Hides the concrete class behind two lambdas without captures, so that unrelated logic classes
// fit in one array and one loop can test them all.
template <class Logic>
Singleton singleton(const char* name, bool action, const char* key, const char* notification) {
    return {name,        [] { return static_cast<lumen::Ref*>(Logic::share()); }, [] { Logic::clear(); }, action, key,
            notification};
}

const Singleton kSingletons[] = {
    singleton<CardLogic>("CardLogic", true, KIND_KEY(ACTION_UPGRADE_CARD_LEVEL_TO_TOP),
                         CARDLOGIC_UPGRADE_TO_TOP_NOTIFICATION),
    singleton<ItemLogic>("ItemLogic", true, KIND_KEY(ACTION_ITEM_CHIP_SELL_TO_SYSTEM),
                         ITEMLOGIC_ITEM_CHIP_SELL_NOTIFICATION),
    singleton<EquipLogic>("EquipLogic", false, KIND_KEY(QUERY_EQUIP_LIST_IN_ARRAY),
                          EQUIPLOGIC_QUERY_EQUIP_LIST_IN_ARRAY_NOTIFICATION),
    singleton<RoleLogic>("RoleLogic", true, KIND_KEY(ACTION_UPGRADE_ROLE_SKILL),
                         ROLE_LOGIC_ACTION_UPGRADE_SKILL_NOTIFICATION),
    singleton<ShopLogic>("ShopLogic", true, KIND_KEY(ACTION_ADD_STAMINA), SHOPLOGIC_ADD_STAMINA_NOTIFICATION),
};

}  // namespace

class LogicLifecycleTest : public GameTest {
protected:
    void SetUp() override {
        GameTest::SetUp();
        launch();
    }
    // Hands a successful reply to the handlers of the singleton's key; the posts it made.
    size_t dispatch(const Singleton& s) {
        // A new recorder for each call, so the count covers this reply alone and not the posts of
        // an earlier dispatch.
        lumen::RefPtr<NotificationRecorder> posts = NotificationRecorder::create({s.notification});
        RequestManager* manager = s.action ? static_cast<RequestManager*>(ActionManage::shareManager())
                                           : static_cast<RequestManager*>(QueryActionManage::shareManager());
        // The handlers run inside this call, which is why the posts can be counted right after it.
        manager->wakeUpTargetSinvocation(s.key, BaseReusltData::create(R"({"data": {"ret": 0}})"));
        return posts->count(s.notification);
    }
};

TEST_F(LogicLifecycleTest, OneInstanceRegisteredOnceWhoseReleaseTakesItsHandlersAway) {
    for (const Singleton& s : kSingletons) {
        SCOPED_TRACE(s.name);
        lumen::Ref* first = s.share();
        // The second share() must not register the handlers again; if it did, the dispatch below
        // would count 2 posts instead of 1.
        EXPECT_EQ(s.share(), first);
        EXPECT_EQ(dispatch(s), 1u);

        // Still held elsewhere, the released instance hears nothing more.
        first->retain();
        s.clear();
        EXPECT_EQ(dispatch(s), 0u);
        // The reference taken by the test is the only one left, so neither the singleton nor a
        // manager still holds the object.
        EXPECT_EQ(first->refCount(), 1u);

        lumen::Ref* fresh = s.share();
        // The first object is still alive here, so a new one cannot have been given its address
        // and the comparison is reliable.
        EXPECT_NE(fresh, first);
        EXPECT_EQ(dispatch(s), 1u);
        // Gives back the reference taken above, the last one, so the old instance goes away only
        // now.
        first->release();
    }
}

TEST_F(LogicLifecycleTest, ASetterKeepsTheObjectItIsHandedAndReleasesTheOneItHeld) {
    // A kept property reduced to functions on plain Refs, so that arrays and dictionaries go
    // through the same steps. The setters cast back to the type they need, so make must create
    // that type.
    struct Property {
        const char* name;
        std::function<void(lumen::Ref*)> set;
        std::function<lumen::Ref*()> get;
        std::function<lumen::Ref*()> make;
    };
    const auto array = [] { return static_cast<lumen::Ref*>(lumen::Array::create()); };
    const Property properties[] = {
        {"team_list", [](lumen::Ref* v) { CardLogic::share()->set_team_list(lumen::as<lumen::Array>(v)); },
         [] { return CardLogic::share()->get_team_list(); }, array},
        {"card_union_list", [](lumen::Ref* v) { CardLogic::share()->set_card_union_list(lumen::as<lumen::Array>(v)); },
         [] { return CardLogic::share()->get_card_union_list(); }, array},
        {"item_chip_type_config",
         [](lumen::Ref* v) { ItemLogic::share()->set_item_chip_type_config(lumen::as<lumen::Dictionary>(v)); },
         [] { return ItemLogic::share()->get_item_chip_type_config(); },
         [] { return static_cast<lumen::Ref*>(lumen::Dictionary::create()); }},
        {"item_chip_list", [](lumen::Ref* v) { ItemLogic::share()->set_item_chip_list(lumen::as<lumen::Array>(v)); },
         [] { return ItemLogic::share()->get_item_chip_list(); }, array},
        {"item_chip_compound_list",
         [](lumen::Ref* v) { ItemLogic::share()->set_item_chip_compound_list(lumen::as<lumen::Array>(v)); },
         [] { return ItemLogic::share()->get_item_chip_compound_list(); }, array},
        {"role_skill_list", [](lumen::Ref* v) { RoleLogic::share()->set_role_skill_list(lumen::as<lumen::Array>(v)); },
         [] { return RoleLogic::share()->get_role_skill_list(); }, array},
    };
    for (const Property& p : properties) {
        SCOPED_TRACE(p.name);
        // The test holds its own reference, so the count can still be read after the property has
        // let the object go.
        lumen::RefPtr<lumen::Ref> held = p.make();
        p.set(held.get());
        // Taken after the first set, so it includes the property's own reference. Comparing with
        // it, not with a fixed number, leaves out whatever else holds the object.
        const unsigned count = held->refCount();
        p.set(held.get());  // handed what it holds: nothing changes
        EXPECT_EQ(held->refCount(), count);
        EXPECT_EQ(p.get(), held.get());

        lumen::RefPtr<lumen::Ref> next = p.make();
        p.set(next.get());
        // Exactly one reference fewer: the property gave up its own and no other.
        EXPECT_EQ(held->refCount(), count - 1);
        EXPECT_EQ(p.get(), next.get());
    }
    // A fresh instance starts with nothing kept but what init() reads.
    CardLogic::clear();
    // Both are cleared before the getters run, so each share() below builds a new instance instead
    // of returning the one whose lists the loop has just filled.
    RoleLogic::clear();
    EXPECT_EQ(CardLogic::share()->get_team_list(), nullptr);
    EXPECT_EQ(CardLogic::share()->get_card_union_list(), nullptr);
    EXPECT_EQ(RoleLogic::share()->get_role_skill_list(), nullptr);
}
