// The player fixture itself: the role it makes and loads through the real
// login and loading roads, the records it seeds, and the reply probe.
#include <string>
#include <vector>

#include <json/value.h>

#include "GameData/CoreData.h"
#include "GameLayer.h"
#include "GameScene/HomePageLayer.h"
#include "MainScene.h"
#include "PoCpp/card_pObject.h"
#include "PoCpp/equip_pObject.h"
#include "PoCpp/role_card_team_pObject.h"
#include "Protocol/ActionManage.h"
#include "Protocol/QueryActionManage.h"
#include "Protocol/SocketManager.h"
#include "Util/NodexJson.h"
#include "engine/base/Array.h"
#include "server/RoleSeeds.h"
#include "server/store/RecordKeys.h"
#include "support/PlayerTest.h"

namespace {

namespace role = gameserver::keys::role;

// Request kinds turned into the key strings that listen(), repliesUnder() and recordsUnder() take.
// kGuideKey is used with ActionManage, the rest with QueryActionManage; a key has to be paired
// with its own manager.
constexpr const char* kItemsKey = KIND_KEY(QUERY_ROLE_ITEM_LIST);
constexpr const char* kRoleKey = KIND_KEY(QUERY_ROLE_INFO);
constexpr const char* kCardIdsKey = KIND_KEY(QUERY_ROLE_CARD_LIST);
constexpr const char* kTeamKey = KIND_KEY(QUERY_CARD_TEAM_LIST);
constexpr const char* kDetailKey = KIND_KEY(QUERY_ROLE_DETAIL);
constexpr const char* kEquipIdsKey = KIND_KEY(QUERY_EQUIP_ID_ARRAY);
constexpr const char* kCardDetailsKey = KIND_KEY(QUERY_ROLE_CARD_LIST_IDS);
constexpr const char* kEquipDetailsKey = KIND_KEY(QUERY_EQUIP_LIST_IN_ARRAY);
constexpr const char* kChipsKey = KIND_KEY(QUERY_QUERY_ITEM_CHIP_LIST);
constexpr const char* kGuideKey = KIND_KEY(ACTION_SET_NEW_GUIDE_VALUE);

// Types of the packaged tables.
constexpr int kOtherCard = 10023;
constexpr int kWeapon = 101;  // worn at position 1
constexpr int kSeededItem = 33;
constexpr int kChip = 601;

Json::Value parsed(const std::string& text) {
    Json::Value value;
    NodexJson::parse(text, value);
    return value;
}

// The ids a by-id request asked for, as its reply echoes them.
std::vector<int> askedIds(const ReplyProbe::Reply& reply) {
    // Held in a named local because operator[] returns a reference into it; looping straight over
    // parsed(...)["id_array"] could leave that reference dangling. Being const, it gives a null
    // value for a missing member, so such a reply yields no ids.
    const Json::Value params = parsed(reply.params);
    std::vector<int> ids;
    for (const Json::Value& id : params["id_array"]) ids.push_back(id.asInt());
    return ids;
}

// One size per reply, in the order recorded: 25 cards asked for in tens give {10, 10, 5}.
std::vector<size_t> batchSizes(const std::vector<ReplyProbe::Reply>& replies) {
    std::vector<size_t> sizes;
    for (const auto& reply : replies) sizes.push_back(askedIds(reply).size());
    return sizes;
}

std::vector<std::string> keysOf(const ReplyProbe& probe) {
    std::vector<std::string> keys;
    for (const auto& reply : probe.replies()) keys.push_back(reply.key);
    return keys;
}

// The handler records a manager holds under a key, live or not.
size_t recordsUnder(RequestManager* manager, const char* key) {
    // A key with no array in the dictionary counts as 0, so callers need not tell "never
    // registered" from "all removed".
    lumen::Array* records = manager->get_invo_dict()->get<lumen::Array>(key);
    return records != nullptr ? records->count() : 0;
}

// Null when the list is missing, is empty or holds more than one card, so a non-null result also
// proves that the count is exactly one.
card_pObject* onlyCard() {
    lumen::Array* cards = CoreData::shareCoreData()->get_my_card_list();
    return cards != nullptr && cards->count() == 1 ? dynamic_cast<card_pObject*>(cards->at(0)) : nullptr;
}

}  // namespace

using PlayerTestTest = PlayerTest;

// SetUp has already walked the login and loading roads, so the body sends nothing and only checks
// the state they left.
TEST_F(PlayerTestTest, SetUpLeavesANewRoleOnTheHomePage) {
    ASSERT_NE(root(), nullptr);
    EXPECT_EQ(root()->getCurrLayer(), GameLayer::shareScene());
    EXPECT_NE(dynamic_cast<HomePageLayer*>(currentPage()), nullptr);
    EXPECT_EQ(SocketManager::getInstance()->overlayCount(), 0);  // no request left waiting
    EXPECT_EQ(log_.checks(), 0u);
    EXPECT_EQ(clock().wallTime().seconds, kStartEpoch);  // however many frames the walk took

    CoreData* core = CoreData::shareCoreData();
    ASSERT_NE(core->get_my_role_info(), nullptr);
    EXPECT_EQ(core->get_my_role_info()->get_name(), kRoleName);
    EXPECT_EQ(core->get_my_role_info()->get_level(), 1);
    EXPECT_NE(core->get_my_role_detail(), nullptr);
    EXPECT_NE(core->get_my_item_list(), nullptr);

    card_pObject* starter = onlyCard();
    ASSERT_NE(starter, nullptr);
    EXPECT_NE(startingCardType(), 0);
    EXPECT_EQ(starter->get_card_type(), startingCardType());
    EXPECT_NE(starter->get_config(), nullptr);  // the full record, read with its table row
    lumen::Array* team = core->get_my_card_team_list();
    ASSERT_NE(team, nullptr);
    ASSERT_EQ(team->count(), 1u);
    auto* slot = dynamic_cast<role_card_team_pObject*>(team->at(0));
    ASSERT_NE(slot, nullptr);
    // The team slot refers to the card by record id, not by type, so this ties the slot to the
    // very card in the list.
    EXPECT_EQ(slot->get_card_id(), starter->get_id());
    EXPECT_EQ(slot->get_is_leader(), 1);
}

// The probe is made after SetUp, so it hears just the second loading. It listens for equipment
// details too, though none are expected: the role has no equipment, and a request sent with an
// empty id list would show up as an eighth key and fail the comparison.
TEST_F(PlayerTestTest, TheLoadingRoadAsksInTheGamesOrderAndSkipsAnEmptyEquipmentList) {
    lumen::RefPtr<ReplyProbe> heard = probe();
    QueryActionManage* queries = QueryActionManage::shareManager();
    for (const char* key :
         {kItemsKey, kRoleKey, kCardIdsKey, kTeamKey, kDetailKey, kEquipIdsKey, kCardDetailsKey, kEquipDetailsKey})
        heard->listen(queries, key);
    ASSERT_TRUE(loadPlayer());
    EXPECT_EQ(keysOf(*heard), (std::vector<std::string>{kItemsKey, kRoleKey, kCardIdsKey, kTeamKey, kDetailKey,
                                                        kEquipIdsKey, kCardDetailsKey}));
}

TEST_F(PlayerTestTest, DetailsAreAskedForInBatchesOfTenInListOrder) {
    struct Case {
        int cards;   // the role's cards, the starter among them
        int pieces;  // its equipment
        std::vector<size_t> cardBatches;
        std::vector<size_t> equipBatches;
    };
    // 20 is an exact multiple of the batch size and must not cause an empty third request; 25 and
    // 12 leave remainders of 5 and 2.
    const Case cases[] = {
        {20, 1, {10, 10}, {1}},
        {25, 12, {10, 10, 5}, {10, 2}},
    };
    // These count what the role already has and live outside the loop, since all cases grow the
    // same role. They start at one card, the starter, and no equipment. A new case must not have
    // fewer cards or pieces than the one before it, because seeding only adds.
    int cards = 1;
    int pieces = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.cards) + " cards, " + std::to_string(c.pieces) + " pieces");
        // The lambda captures the counters by reference, so they carry on from case to case: the
        // first adds 19 cards and 1 piece, the second 5 cards and 11 pieces.
        ASSERT_TRUE(seed([&](gameserver::RoleEdit& edit) {
            for (; cards < c.cards; ++cards) seeds::card(edit, kOtherCard);
            for (; pieces < c.pieces; ++pieces) seeds::piece(edit, kWeapon);
        }));
        // A new probe for each case, so that the batches of an earlier loading are not counted
        // again.
        lumen::RefPtr<ReplyProbe> heard = probe();
        QueryActionManage* queries = QueryActionManage::shareManager();
        heard->listen(queries, kCardIdsKey)->listen(queries, kCardDetailsKey)->listen(queries, kEquipDetailsKey);
        ASSERT_TRUE(loadPlayer());
        EXPECT_EQ(batchSizes(heard->repliesUnder(kCardDetailsKey)), c.cardBatches);
        EXPECT_EQ(batchSizes(heard->repliesUnder(kEquipDetailsKey)), c.equipBatches);

        std::vector<int> listed;
        // The id list reply carries a plain JSON array of card ids; the loop keeps the parsed
        // temporary alive while it runs.
        for (const Json::Value& id : parsed(heard->repliesUnder(kCardIdsKey).at(0).data)) listed.push_back(id.asInt());
        std::vector<int> asked;
        for (const auto& reply : heard->repliesUnder(kCardDetailsKey)) {
            for (int id : askedIds(reply)) asked.push_back(id);
        }
        // Equal vectors mean that the batches, joined end to end, give the list in its own order
        // with no id left out or asked for twice.
        EXPECT_EQ(asked, listed);
        // The second case reloads 20 cards the client already has; they must merge, giving 25 and
        // not 45.
        EXPECT_EQ(CoreData::shareCoreData()->get_my_card_list()->count(), static_cast<size_t>(c.cards));
        EXPECT_EQ(CoreData::shareCoreData()->get_my_equip_list()->count(), static_cast<size_t>(c.pieces));
    }
}

TEST_F(PlayerTestTest, SeededRecordsReachThePlayerStateWithTheNextLoading) {
    card_pObject* starter = onlyCard();
    ASSERT_NE(starter, nullptr);
    // The id is kept as a plain number, to be used as the wearer in the seed and again in the
    // lookup after the reload.
    const int captain = starter->get_id();
    const int card = seedCard(kOtherCard, 20);
    const int piece = seedEquipment(kWeapon, captain, 3);
    // The shorthands return 0 when the store refused the edit, and the lookups further down would
    // mean nothing with such an id.
    ASSERT_NE(card, 0);
    ASSERT_NE(piece, 0);
    ASSERT_NE(seedItems(kSeededItem, 7), 0);
    ASSERT_TRUE(seedRole({{role::kLevel, 25}, {role::kGold, 123456}, {role::kDiamonds, 789}}));

    CoreData* core = CoreData::shareCoreData();
    EXPECT_EQ(core->get_card_by_id(card), nullptr);  // the client knows only what it loaded
    EXPECT_EQ(core->get_my_role_info()->get_level(), 1);

    ASSERT_TRUE(loadPlayer());
    card_pObject* seeded = core->get_card_by_id(card);
    ASSERT_NE(seeded, nullptr);
    EXPECT_EQ(seeded->get_card_type(), kOtherCard);
    EXPECT_EQ(seeded->get_level(), 20);
    EXPECT_EQ(core->get_my_card_list()->count(), 2u);  // the starter merged, not doubled
    // Found by its wearer and type, which shows that the link to the captain was loaded as well as
    // the piece itself.
    equip_pObject* worn = core->query_equip_by_card_id_and_equip_type(captain, kWeapon);
    ASSERT_NE(worn, nullptr);
    EXPECT_EQ(worn->get_id(), piece);
    EXPECT_EQ(worn->get_strengthen_level(), 3);
    EXPECT_EQ(core->query_item_count_for_item_type(kSeededItem), 7);
    role_pObject* info = core->get_my_role_info();
    EXPECT_EQ(info->get_level(), 25);
    EXPECT_EQ(info->get_gold(), 123456);
    EXPECT_EQ(info->get_diamond(), 789);
}

// A role prepared before its first loading.
class PreparedPlayerTest : public PlayerTest {
protected:
    // SetUp calls this on the server's thread, before the first loading; the test body reads card_
    // only after SetUp has returned.
    void prepareRole(gameserver::RoleEdit& edit) override {
        card_ = seeds::card(edit, kOtherCard, 12);
        setRole(edit, {{role::kLevel, 30}});
    }
    int card_ = 0;
};

// There is no loadPlayer() here on purpose: card and level can have reached the client only
// through the loading inside SetUp.
TEST_F(PreparedPlayerTest, WhatPrepareRoleGivesIsLoadedByTheFirstLoading) {
    EXPECT_NE(dynamic_cast<HomePageLayer*>(currentPage()), nullptr);
    CoreData* core = CoreData::shareCoreData();
    ASSERT_NE(core->get_card_by_id(card_), nullptr);
    EXPECT_EQ(core->get_card_by_id(card_)->get_level(), 12);
    EXPECT_EQ(core->get_my_role_info()->get_level(), 30);
}

TEST_F(PlayerTestTest, AProbeRecordsRepliesOfBothManagersUntilItStops) {
    // No reload follows, because the chip query below asks the server for the chips directly.
    ASSERT_NE(seedChips(kChip, 4), 0);
    ActionManage* actions = ActionManage::shareManager();
    QueryActionManage* queries = QueryActionManage::shareManager();
    lumen::RefPtr<ReplyProbe> heard = probe();
    heard->listen(actions, kGuideKey)->listen(queries, kChipsKey);
    // Both requests go out before any wait, and the checks below rely on the replies being
    // recorded in this same order: guide first, chips second.
    actions->action_send_logic_set_new_guide_value(5);
    queries->query_send_logic_query_item_chip_list();
    ASSERT_TRUE(heard->waitFor(2));
    // waitFor(2) shows that two replies came; the exact count rules out a third recorded by then.
    ASSERT_EQ(heard->count(), 2u);

    const ReplyProbe::Reply& guide = heard->replies()[0];
    EXPECT_EQ(guide.key, kGuideKey);
    EXPECT_EQ(guide.ret, 0);
    EXPECT_EQ(parsed(guide.params)["id"].asInt(), 5);
    const ReplyProbe::Reply& chips = heard->replies()[1];
    EXPECT_EQ(chips.key, kChipsKey);
    EXPECT_EQ(chips.ret, 0);
    const Json::Value list = parsed(chips.data);
    // One seeded chip type gives one row, with the 4 chips as its count.
    ASSERT_EQ(list.size(), 1u);
    EXPECT_EQ(list[0][gameserver::keys::member::kChip][gameserver::keys::stack::kType].asInt(), kChip);
    EXPECT_EQ(list[0][gameserver::keys::member::kChip][gameserver::keys::stack::kCount].asInt(), 4);
    // data is just the chip list; the reply's own "ret" is read from allData.
    EXPECT_EQ(parsed(chips.allData)["ret"].asInt(), 0);

    // Stopped, it hears no more, while another probe on the key still does.
    heard->stop();
    // The witness makes the silence of the stopped probe meaningful: once it has the reply, a
    // count still at 2 means that heard ignored it, not that it has yet to arrive.
    lumen::RefPtr<ReplyProbe> witness = probe();
    witness->listen(queries, kChipsKey);
    queries->query_send_logic_query_item_chip_list();
    ASSERT_TRUE(witness->waitFor(1));
    EXPECT_EQ(heard->count(), 2u);
    // The stopped probe is still referenced here, so it was stop() that removed its record and
    // left the witness's alone.
    EXPECT_EQ(recordsUnder(queries, kChipsKey), 1u);
}

TEST_F(PlayerTestTest, AFreedProbeLeavesNoHandlerRecordBehind) {
    ActionManage* actions = ActionManage::shareManager();
    QueryActionManage* queries = QueryActionManage::shareManager();
    // Counts taken beforehand serve as the baseline, so handlers already registered under these
    // keys do not disturb the comparison.
    const size_t queryRecords = recordsUnder(queries, kRoleKey);
    const size_t actionRecords = recordsUnder(actions, kGuideKey);
    {
        // The block's end drops the test's reference. If a manager's record kept the probe alive,
        // it would not be freed and the counts would not fall back.
        lumen::RefPtr<ReplyProbe> gone = probe();
        gone->listen(queries, kRoleKey)->listen(actions, kGuideKey);
        EXPECT_EQ(recordsUnder(queries, kRoleKey), queryRecords + 1);
        EXPECT_EQ(recordsUnder(actions, kGuideKey), actionRecords + 1);
    }
    EXPECT_EQ(recordsUnder(queries, kRoleKey), queryRecords);
    EXPECT_EQ(recordsUnder(actions, kGuideKey), actionRecords);

    // Sends a real reply under the freed probe's key: a record left behind would be called now.
    // The witness shows that delivery under the key still works.
    lumen::RefPtr<ReplyProbe> witness = probe();
    witness->listen(queries, kRoleKey);
    queries->query_send_logic_role_info();
    ASSERT_TRUE(witness->waitFor(1));
    EXPECT_EQ(witness->replies()[0].ret, 0);
}
