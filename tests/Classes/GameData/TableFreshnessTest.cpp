// What the table lookups read: LoadConfig's lookups read the current file
// (however it was replaced: through the file layer, by an unpacked package,
// or on disk behind the file layer's back, seen at the next frame), every
// call hands out rows of the caller's own, and the managers keep what they
// read first.
#include <functional>
#include <iterator>
#include <ostream>
#include <string>
#include <thread>
#include <vector>

#include "GameData/BattleConfig.h"
#include "GameData/CardConfig.h"
#include "GameData/ItemConfig.h"
#include "GameData/LoadConfig.h"
#include "GameData/StringConfig.h"
#include "GameData/equip_config.h"
#include "ServiceBaseLib/CFSocketConnectLog.h"
#include "ServiceBaseLib/ST_EVENT.h"
#include "support/QuietNotifier.h"
#include "support/ThreadedEngineTest.h"

namespace {

// The new text is two bytes longer than the old one, so the files differ in length as well as in
// value. A comparison by size can tell them apart even when both are written within one tick of
// the file clock.
const char* const kOldLevels = R"([{"id": 1, "upgrade_exp": 10}])";
const char* const kNewLevels = R"([{"id": 1, "upgrade_exp": 2000}])";  // another size

enum class Way {
    throughTheFileLayer,
    unpackedAndInstalled,
    // Unpacked in part: the result says the unpacking failed (so the
    // resource version, and the settings file with it, stay as they were).
    unpackedPartlyAndFailed,
    // Unpacked and installed while no update popup watches the road.
    unpackedWithNoPopup,
    // Shares its branch in replace() with the next way. What sets them apart is presentAtFirst:
    // here an old file is overwritten, there the first lookup has already found nothing.
    rewrittenBehindTheFileLayer,
    appearedBehindTheFileLayer,
};

// One way of replacing the table, with the state it starts from. The fields must agree:
// appearedBehindTheFileLayer needs presentAtFirst false, since otherwise the test would write an
// old file first and merely repeat the rewritten case.
struct Replacement {
    const char* name;
    Way way;
    bool presentAtFirst;
    int frames;  // run after the replacement, before the lookup
};

// GoogleTest finds this by argument-dependent lookup, so it must stay in the namespace of
// Replacement. Without it a failing case would be printed as raw bytes instead of its name.
void PrintTo(const Replacement& replacement, std::ostream* out) { *out << replacement.name; }

}  // namespace

class TableReplacementTest : public ThreadedEngineTest, public testing::WithParamInterface<Replacement> {
protected:
    void SetUp() override {
        ThreadedEngineTest::SetUp();
        engine().files().setSearchPaths({"Json"});
    }
    // The service was lent the address of notifier_, a member of this fixture, so the pointer is
    // cleared before the fixture goes away.
    void TearDown() override {
        CFSocketConnectLog::CreateNew()->SetNotifier(nullptr);
        ThreadedEngineTest::TearDown();
    }

    // A failed ASSERT in here leaves only this function. The calling test still runs its lookup
    // afterwards, so one failed write can show up as two failures.
    void replace(Way way) {
        switch (way) {
            case Way::throughTheFileLayer:
                ASSERT_TRUE(engine().files().createDirectory("Json"));
                ASSERT_TRUE(engine().files().writeFile("Json/role_exp.json", kNewLevels));
                break;
            // The three unpacked ways write the same bytes and differ only in the reported result
            // and in whether a notifier is set. With result 6 the table on disk is new although
            // the report says failure, and the lookup must still give 2000.
            case Way::unpackedAndInstalled: unpackAndReport(0, true); break;
            case Way::unpackedPartlyAndFailed: unpackAndReport(6, true); break;
            case Way::unpackedWithNoPopup: unpackAndReport(0, false); break;
            case Way::rewrittenBehindTheFileLayer:
            case Way::appearedBehindTheFileLayer: writeAsset("Json/role_exp.json", kNewLevels); break;
        }
    }

    // As the resource update does: its thread unpacks the package into the
    // writable folder and reports the result to the logic service, whose
    // queue the engine thread drains.
    void unpackAndReport(int result, bool popup) {
        CFSocketConnectLog* logic = CFSocketConnectLog::CreateNew();
        logic->SetNotifier(popup ? &notifier_ : nullptr);
        logic->StartService(false);
        // The thread gets its own copy of the path and captures neither this nor a reference. The
        // file name is appended without a separator, so writable_ has to end with one.
        const std::string writable = writable_;
        std::thread update([logic, writable, result] {
            // The file is written before the event is posted, so by the time the report is handled
            // the new table is already in place.
            TempDir::writeFile(writable + "Json/role_exp.json", kNewLevels);
            const std::string text = R"({"error_file_n": "", "n_l_res_ver": 2, "curl_code": 0})";
            logic->PostEvent(0, EVENT_VERSION_STATUS, static_cast<int32_t>(text.size()), text.data(), 10, result);
        });
        // Joining first guarantees that the event has been posted when LogicTick runs, so a single
        // tick on this thread is enough and the test needs no waiting loop.
        update.join();
        logic->LogicTick(0);
    }

    QuietNotifier notifier_;
};

// The lookup before the replacement is what gives the test its force: it lets anything that
// remembers file contents, or a missing file, do so before the table changes.
TEST_P(TableReplacementTest, TheNextLookupReadsTheReplacedTable) {
    const Replacement& c = GetParam();
    if (c.presentAtFirst) {
        writeAsset("Json/role_exp.json", kOldLevels);
        ASSERT_EQ(LoadConfig::loadRoleExpForLevel(1)->getrole_exp_upgrade_exp(), 10);
    } else {
        // The miss is provoked on purpose, so that a remembered "no such file" would make the
        // later lookup fail.
        ASSERT_EQ(LoadConfig::loadRoleExpForLevel(1), nullptr);
    }
    replace(c.way);
    stepFrames(c.frames);
    role_expObject* level = LoadConfig::loadRoleExpForLevel(1);
    ASSERT_NE(level, nullptr);
    EXPECT_EQ(level->getrole_exp_upgrade_exp(), 2000);
}

// Ways that go through the file layer or the update's report run 0 frames, so the very next lookup
// must see the new table. The two that only touch the disk get 1 frame, in which the change can be
// noticed. The names become part of the test names, where GoogleTest allows no spaces.
INSTANTIATE_TEST_SUITE_P(
    Ways, TableReplacementTest,
    testing::Values(Replacement{"ThroughTheFileLayer", Way::throughTheFileLayer, true, 0},
                    Replacement{"UnpackedAndInstalled", Way::unpackedAndInstalled, true, 0},
                    Replacement{"UnpackedPartlyAndFailed", Way::unpackedPartlyAndFailed, true, 0},
                    Replacement{"UnpackedWithNoPopup", Way::unpackedWithNoPopup, true, 0},
                    Replacement{"RewrittenBehindTheFileLayer", Way::rewrittenBehindTheFileLayer, true, 1},
                    Replacement{"AppearedBehindTheFileLayer", Way::appearedBehindTheFileLayer, false, 1}),
    [](const testing::TestParamInfo<Replacement>& info) { return std::string(info.param.name); });

using TableRowsTest = EngineTest;

TEST_F(TableRowsTest, EveryCallHandsOutRowsOfItsOwn) {
    writeTable("role_exp.json", R"([{"id": 1, "upgrade_exp": 10}])");
    // The list lookup below asks for 9, which is this row's drop_id and not its id 5.
    writeTable("drop_object.json", R"([{"id": 5, "drop_id": 9, "object_count": 3}])");
    writeTable("item_chip.json", R"([{"id": 31, "sell_price": 5}])");
    // The recipe's item_chip_type 31 names the chip row with id 31 above, which get_config()
    // follows. Changing one number without the other breaks the chip case.
    writeTable("item_chip_compound.json", R"([{"id": 1, "item_chip_type": 31, "need_chip_count": 4}])");
    writeTable("battle_copy.json", R"([{"id": 4, "chapter_index": 2}])");
    writeTable("battle_npc_stage.json", R"([{"id": 1, "npc_id": 7, "award_gold": 50}])");
    auto chip = [] { return LoadConfig::load_item_chip_compound()->at<item_chip_compoundObject>(0)->get_config(); };
    // The functions of one case belong together: value and change cast the JsonObject with
    // static_cast, which checks nothing, so both must name the row type that lookup returns.
    struct Case {
        const char* name;
        std::function<JsonObject*()> lookup;
        std::function<int(JsonObject*)> value;
        std::function<void(JsonObject*, int)> change;
    };
    const Case cases[] = {
        {"a row by id", [] { return LoadConfig::loadRoleExpForLevel(1); },
         [](JsonObject* r) { return static_cast<role_expObject*>(r)->getrole_exp_upgrade_exp(); },
         [](JsonObject* r, int v) { static_cast<role_expObject*>(r)->setrole_exp_upgrade_exp(v); }},
        {"a row of a list", [] { return LoadConfig::load_drop_object(9)->at<drop_objectObject>(0); },
         [](JsonObject* r) { return static_cast<drop_objectObject*>(r)->getdrop_object_object_count(); },
         [](JsonObject* r, int v) { static_cast<drop_objectObject*>(r)->setdrop_object_object_count(v); }},
        {"a recipe", [] { return LoadConfig::load_item_chip_compound()->at<item_chip_compoundObject>(0); },
         [](JsonObject* r) {
             return static_cast<item_chip_compoundObject*>(r)->getitem_chip_compound_need_chip_count();
         },
         [](JsonObject* r, int v) {
             static_cast<item_chip_compoundObject*>(r)->setitem_chip_compound_need_chip_count(v);
         }},
        {"a recipe's chip", chip,
         [](JsonObject* r) { return static_cast<item_chipObject*>(r)->getitem_chip_sell_price(); },
         [](JsonObject* r, int v) { static_cast<item_chipObject*>(r)->setitem_chip_sell_price(v); }},
        {"a chapter", [] { return BattleConfig::shareConfig()->loadChaterForId(4); },
         [](JsonObject* r) { return static_cast<battle_copyObject*>(r)->getbattle_copy_chapter_index(); },
         [](JsonObject* r, int v) { static_cast<battle_copyObject*>(r)->setbattle_copy_chapter_index(v); }},
        {"a stage of a list",
         [] { return BattleConfig::shareConfig()->loadStageForId(7)->at<battle_npc_stageObject>(0); },
         [](JsonObject* r) { return static_cast<battle_npc_stageObject*>(r)->getbattle_npc_stage_award_gold(); },
         [](JsonObject* r, int v) { static_cast<battle_npc_stageObject*>(r)->setbattle_npc_stage_award_gold(v); }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        JsonObject* first = c.lookup();
        ASSERT_NE(first, nullptr);
        const int value = c.value(first);
        // For the role row this turns 10 into 1010, and the second lookup must still give 10.
        // Different addresses alone would not be enough, since two objects could share the data
        // beneath them.
        c.change(first, value + 1000);
        JsonObject* second = c.lookup();
        EXPECT_NE(second, first);
        EXPECT_EQ(c.value(second), value);
    }
}

// The counterpart of the test above: here the file changes and the manager's answer must not.
TEST_F(TableRowsTest, ManagersKeepTheRowsTheyReadFirst) {
    struct Case {
        const char* file;
        std::string before;
        std::string after;
        std::function<int()> read;
    };
    // Each pair differs in the one value that read returns. The strings are compared by length, 1
    // for "a" against 3 for "abc". The drop row carries only id 7, and that is what the drop
    // lookups find it by.
    const Case cases[] = {
        {"card_type.json", R"([{"id": 101, "quality": 2}])", R"([{"id": 101, "quality": 5}])",
         [] { return CardConfig::shareConfig()->query_card_type_config_card_id(101)->getcard_type_quality(); }},
        {"drop_object.json", R"([{"id": 7, "object_count": 3}])", R"([{"id": 7, "object_count": 30}])",
         [] { return ItemConfig::shareConfig()->query_drop_object_for_drop_id(7)->getdrop_object_object_count(); }},
        {"battle_copy.json", R"([{"id": 4, "type": 1}])", R"([{"id": 4, "type": 2}])",
         [] { return BattleConfig::shareConfig()->loadChaterForId(4)->getbattle_copy_type(); }},
        {"equip.json", R"([{"id": 1, "quality": 3}])", R"([{"id": 1, "quality": 4}])",
         [] { return equip_config::shareConfig()->query_equip_by_type_id(1)->getequip_quality(); }},
        {"string.json", R"([{"id": 1, "desc": "a"}])", R"([{"id": 1, "desc": "abc"}])",
         [] { return static_cast<int>(StringConfig::shareConfig()->getString(1).size()); }},
    };
    std::vector<int> first;
    for (const auto& c : cases) {
        // The old table has to be on disk before read runs, because that first read is what the
        // manager keeps.
        writeTable(c.file, c.before);
        first.push_back(c.read());
    }
    for (const auto& c : cases) writeTable(c.file, c.after);
    // This frame gives the file layer its chance to notice the new files, so an old value read
    // afterwards comes from the manager and not from a stale file.
    stepFrames(1);
    for (size_t i = 0; i < std::size(cases); ++i) {
        SCOPED_TRACE(cases[i].file);
        EXPECT_EQ(cases[i].read(), first[i]);
    }
    // The per-call lookup of the same drop table reads the new file.
    EXPECT_EQ(LoadConfig::load_drop_object_for_drop_id(7)->getdrop_object_object_count(), 30);
}

// No table is written here: the rows come only from the setter, so the lookup gives null before a
// list is set and again once it is set to null.
TEST_F(TableRowsTest, BattleLookupsWalkTheListTheirSetterKeeps) {
    BattleConfig* battle = BattleConfig::shareConfig();
    EXPECT_EQ(battle->loadChaterForId(4), nullptr);
    // Both passes use id 4 and change only the type. A lookup that remembered the chapter by its
    // id would still answer 1 in the second pass.
    for (int type : {1, 2}) {
        SCOPED_TRACE(type);
        auto* chapter = lumen::Dictionary::create();
        chapter->set("id", lumen::Integer::create(4));
        chapter->set("type", lumen::Integer::create(type));
        auto* list = lumen::Array::create();
        list->append(chapter);
        battle->set_battle_copy_list(list);
        ASSERT_NE(battle->loadChaterForId(4), nullptr);
        EXPECT_EQ(battle->loadChaterForId(4)->getbattle_copy_type(), type);
    }
    battle->set_battle_copy_list(nullptr);
    EXPECT_EQ(battle->loadChaterForId(4), nullptr);
}
