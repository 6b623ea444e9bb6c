// Table loads and lookups against parsing the same bytes with jsoncpp:
// every packaged table through its row class, a large generated card table,
// and the per-call lookups (LoadConfig's and the managers' by-id reads)
// against re-parsing the file each one reads.
#include <benchmark/benchmark.h>
#include <json/reader.h>
#include <stdlib.h>

#include <algorithm>
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "GameData/BattleConfig.h"
#include "GameData/CardConfig.h"
#include "GameData/LoadConfig.h"
#include "GameData/TableRows.h"
#include "GameData/arena_awardObject.h"
#include "GameData/battle_copyObject.h"
#include "GameData/battle_copy_nodeObject.h"
#include "GameData/battle_copy_sectionObject.h"
#include "GameData/battle_npcObject.h"
#include "GameData/battle_npc_stageObject.h"
#include "GameData/battle_pass_levelObject.h"
#include "GameData/boss_battleObject.h"
#include "GameData/boss_battle_awardObject.h"
#include "GameData/card_levelObject.h"
#include "GameData/card_natureObject.h"
#include "GameData/card_skill_buff_typeObject.h"
#include "GameData/card_skill_typeObject.h"
#include "GameData/card_takeObject.h"
#include "GameData/card_take_objectObject.h"
#include "GameData/card_typeObject.h"
#include "GameData/card_unionObject.h"
#include "GameData/card_union_by_class_idObject.h"
#include "GameData/card_union_cardObject.h"
#include "GameData/create_role_cardObject.h"
#include "GameData/drop_chapterObject.h"
#include "GameData/drop_objectObject.h"
#include "GameData/equipObject.h"
#include "GameData/equip_config.h"
#include "GameData/equip_suitObject.h"
#include "GameData/equip_suit_addObject.h"
#include "GameData/equip_suit_componentObject.h"
#include "GameData/equip_with_suitObject.h"
#include "GameData/item_chipObject.h"
#include "GameData/item_chip_compoundObject.h"
#include "GameData/item_typeObject.h"
#include "GameData/npc_card_typeObject.h"
#include "GameData/online_awardObject.h"
#include "GameData/role_expObject.h"
#include "GameData/role_skillObject.h"
#include "GameData/role_skill_levelObject.h"
#include "GameData/role_titleObject.h"
#include "GameData/skill_effect_typeObject.h"
#include "GameData/small_game_typeObject.h"
#include "GameData/stringObject.h"
#include "GameData/taskObject.h"
#include "GameData/task_awardObject.h"
#include "GameData/template_typeObject.h"
#include "GameData/union_skill_qteObject.h"
#include "Goals.h"
#include "Util/Singletons.h"
#include "engine/lumen.h"
#include "engine/platform/ParseJson.h"

namespace {

// Pairs a file name with its loader. The loader is a plain function pointer, so tables of
// different row classes fit in one vector.
struct Table {
    const char* file;
    lumen::Array* (*load)(const char* file);  // through the row class, as the managers load
};

template <class Row>
Table table(const char* file) {
    // The row class is fixed by the template argument and the lambda captures nothing, which is
    // what lets it convert to the function pointer in Table.
    return {file, [](const char* name) { return table_rows::load<Row>(name); }};
}

// Every table file of Resources/Json with its row class.
std::vector<Table> everyTable() {
    return {
        table<arena_awardObject>("arena_award.json"),
        table<battle_copyObject>("battle_copy.json"),
        table<battle_copy_nodeObject>("battle_copy_node.json"),
        table<battle_copy_sectionObject>("battle_copy_section.json"),
        table<battle_npcObject>("battle_npc.json"),
        table<battle_npc_stageObject>("battle_npc_stage.json"),
        table<battle_pass_levelObject>("battle_pass_level.json"),
        table<boss_battleObject>("boss_battle.json"),
        table<boss_battle_awardObject>("boss_battle_award.json"),
        table<card_levelObject>("card_level.json"),
        table<card_natureObject>("card_nature.json"),
        table<card_skill_buff_typeObject>("card_skill_buff_type.json"),
        table<card_skill_typeObject>("card_skill_type.json"),
        table<card_takeObject>("card_take.json"),
        table<card_take_objectObject>("card_take_object.json"),
        table<card_typeObject>("card_type.json"),
        table<card_unionObject>("card_union.json"),
        table<card_union_by_class_idObject>("card_union_by_class_id.json"),
        table<card_union_cardObject>("card_union_card.json"),
        table<create_role_cardObject>("create_role_card.json"),
        table<drop_chapterObject>("drop_chapter.json"),
        table<drop_objectObject>("drop_object.json"),
        table<equipObject>("equip.json"),
        table<equip_suitObject>("equip_suit.json"),
        table<equip_suit_addObject>("equip_suit_add.json"),
        table<equip_suit_componentObject>("equip_suit_component.json"),
        table<equip_with_suitObject>("equip_with_suit.json"),
        table<item_chipObject>("item_chip.json"),
        table<item_chip_compoundObject>("item_chip_compound.json"),
        table<item_typeObject>("item_type.json"),
        table<npc_card_typeObject>("npc_card_type.json"),
        table<online_awardObject>("online_award.json"),
        table<role_expObject>("role_exp.json"),
        table<role_skillObject>("role_skill.json"),
        table<role_skill_levelObject>("role_skill_level.json"),
        table<role_titleObject>("role_title.json"),
        table<skill_effect_typeObject>("skill_effect_type.json"),
        table<small_game_typeObject>("small_game_type.json"),
        table<stringObject>("string.json"),
        table<taskObject>("task.json"),
        table<task_awardObject>("task_award.json"),
        table<template_typeObject>("template_type.json"),
        table<union_skill_qteObject>("union_skill_qte.json"),
    };
}

// An engine over the packaged tables (or over `assets`), quiet, with the
// game's singletons reset when it goes.
class BenchEngine {
public:
    // The sink is set before the engine is made, so its construction is quiet too. A test can pass
    // another asset root; the search path "Json" below then applies under that root, which is why
    // LargeCardTable writes its file into a Json folder.
    explicit BenchEngine(const std::string& assets = GAME_RESOURCES_DIR) {
        lumen::setLogSink([](const lumen::LogRecord&) {});
        engine_ = std::make_unique<lumen::Engine>(std::make_shared<lumen::ManualClock>(1772337600));
        // mkdtemp replaces the X's in place, so the pattern has to be a writable array and holds
        // the real folder name afterwards. If no folder can be made, /tmp itself is used.
        char pattern[] = "/tmp/tables_bench_XXXXXX";
        writable_ = mkdtemp(pattern) != nullptr ? pattern : "/tmp";
        engine_->files().setAssetRoot(assets);
        engine_->files().setWritablePath(writable_);
        engine_->files().setSearchPaths({"Json"});
    }
    ~BenchEngine() {
        // The order matters: pooled objects and the game's singletons are let go while the engine
        // still exists, then the engine itself goes, and its folder is deleted only after that.
        engine_->drainPool();
        Singletons::resetAll();
        engine_.reset();
        // With an error code, remove_all reports a failure instead of throwing, which would end
        // the program from a destructor. The shared /tmp of the fallback must never be deleted,
        // hence the test.
        std::error_code ignored;
        if (writable_ != "/tmp") std::filesystem::remove_all(writable_, ignored);
        lumen::setLogSink(nullptr);
    }
    lumen::Engine& engine() { return *engine_; }

private:
    std::unique_ptr<lumen::Engine> engine_;
    std::string writable_;
};

// jsoncpp with the game's reader settings (comments allowed), the reader
// made once.
class JsonParser {
public:
    // Comments in the text are accepted but not stored, so the parse does no extra work for them.
    // The depth limit is the engine's own constant. newCharReader hands over a raw pointer that
    // the caller owns, so it goes straight into the unique_ptr.
    JsonParser() {
        Json::CharReaderBuilder builder;
        builder["allowComments"] = true;
        builder["collectComments"] = false;
        builder["stackLimit"] = lumen::kJsonDepthLimit;
        reader_.reset(builder.newCharReader());
    }
    // Returns false when the text is not valid JSON. The null last argument means that no error
    // text is collected.
    bool parse(const std::string& bytes, Json::Value& root) {
        return reader_->parse(bytes.data(), bytes.data() + bytes.size(), &root, nullptr);
    }

private:
    std::unique_ptr<Json::CharReader> reader_;
};

// Reads through the engine's file layer, so the parse side resolves a bare name by the same asset
// root and search path that BenchEngine set up.
std::string bytesOf(lumen::Engine& engine, const std::string& file) { return engine.files().readAll(file); }

// --- every packaged table

void BM_AllTables_Rows(benchmark::State& state) {
    BenchEngine bench;
    std::vector<Table> tables = everyTable();
    size_t rows = 0;
    for (auto _ : state) {
        // Reset in each pass, so the counter shows the rows of one pass and not a sum over all
        // iterations.
        rows = 0;
        // The result is used without a null check, so each listed file has to load.
        for (const Table& table : tables) rows += table.load(table.file)->count();
        // Draining inside the timed loop charges the release of the pooled rows to this side, as
        // the parse side pays for destroying its Json::Value.
        bench.engine().drainPool();
    }
    state.counters["tables"] = static_cast<double>(tables.size());
    state.counters["rows"] = static_cast<double>(rows);
}

void BM_AllTables_Parse(benchmark::State& state) {
    BenchEngine bench;
    std::vector<std::string> texts;
    size_t bytes = 0;
    // The texts are read here, ahead of the timed loop, so this side measures parsing from memory
    // alone.
    for (const Table& table : everyTable()) {
        texts.push_back(bytesOf(bench.engine(), table.file));
        bytes += texts.back().size();
    }
    JsonParser parser;
    for (auto _ : state) {
        for (const std::string& text : texts) {
            // A fresh root for each text puts both building and freeing the value tree into the
            // measured time.
            Json::Value root;
            benchmark::DoNotOptimize(parser.parse(text, root));
        }
    }
    state.counters["bytes"] = static_cast<double>(bytes);
}

// --- a large card table: 5,000 card kinds of about 350 bytes each (1.7 MB)

std::string largeCardTable() {
    std::string json = "[";
    // Ids run from 10000 to 14999 without a repeat, while the other columns cycle with different
    // periods. For i = 57 the row has class_id 1057, quality 3, star 4, profession 1, cost_gold
    // 7000 and max_level 50; class_id starts over at 1000 when i reaches 300.
    for (int i = 0; i < 5000; ++i) {
        const std::pair<const char*, int> members[] = {
            {"id", 10000 + i},
            {"card_name", 1100000 + i},
            {"desc", 1200000 + i},
            {"class_id", 1000 + i % 300},
            {"quality", 1 + i % 5},
            {"star", 1 + i % 6},
            {"profession", 1 + i % 3},
            {"hp_base", 400 + i % 900},
            {"att_base", 100 + i % 400},
            {"def_base", 50 + i % 200},
            {"speed_base", 60 + i % 90},
            {"crit_base", i % 20},
            {"avoid_base", i % 15},
            {"cost_gold", 1000 * (i % 50)},
            {"max_level", 30 + 10 * (i % 5)},
            {"skill_type1", i % 97},
            {"skill_type1_level", 1},
            {"hp_upgrade_factor", 40 + i % 20},
        };
        // The separator goes before each row but the first, so no comma is left ahead of the
        // closing bracket.
        json += i == 0 ? "\n{" : ",\n{";
        for (const auto& member : members)
            json += "\"" + std::string(member.first) + "\": " + std::to_string(member.second) + ", ";
        // Each member above ends with a comma and a space, so one more member has to close the
        // object. It is also the only string value: "card_10057" for i = 57.
        json += "\"image_file\": \"card_" + std::to_string(10000 + i) + "\"}";
    }
    return json + "\n]\n";
}

// Owns a temporary asset root holding the generated table as Json/card_type.json, and keeps the
// same bytes in memory. The rows benchmark loads the file through an engine and the parse
// benchmark takes the bytes, so both work on identical text.
class LargeCardTable {
public:
    LargeCardTable() {
        char pattern[] = "/tmp/tables_bench_cards_XXXXXX";
        root_ = mkdtemp(pattern) != nullptr ? pattern : "";
        // The subfolder matches the search path of BenchEngine, so the name "card_type.json"
        // resolves to the generated file once root() is the asset root.
        std::filesystem::create_directories(root_ + "/Json");
        bytes_ = largeCardTable();
        FILE* file = std::fopen((root_ + "/Json/card_type.json").c_str(), "wb");
        if (file != nullptr) {
            std::fwrite(bytes_.data(), 1, bytes_.size(), file);
            std::fclose(file);
        }
    }
    ~LargeCardTable() {
        std::error_code ignored;
        std::filesystem::remove_all(root_, ignored);
    }
    const std::string& root() const { return root_; }
    const std::string& bytes() const { return bytes_; }

private:
    std::string root_;
    std::string bytes_;
};

void BM_LargeCardTable_Rows(benchmark::State& state) {
    LargeCardTable table;
    // Declared after the table and therefore destroyed first: the engine is gone before the folder
    // it reads from is removed.
    BenchEngine bench(table.root());
    size_t rows = 0;
    for (auto _ : state) {
        // Assigned rather than added up, so the counter gives the rows of a single load, 5,000
        // when the whole table is read.
        rows = table_rows::load<card_typeObject>("card_type.json")->count();
        bench.engine().drainPool();
    }
    state.counters["rows"] = static_cast<double>(rows);
    state.counters["bytes"] = static_cast<double>(table.bytes().size());
}

// Needs no engine, since the bytes come from memory. Writing the file in the constructor happens
// outside the timed loop.
void BM_LargeCardTable_Parse(benchmark::State& state) {
    LargeCardTable table;
    JsonParser parser;
    for (auto _ : state) {
        Json::Value root;
        benchmark::DoNotOptimize(parser.parse(table.bytes(), root));
    }
    state.counters["bytes"] = static_cast<double>(table.bytes().size());
}

// --- per-call lookups against re-parsing the file each one reads

struct Lookup {
    // The name and the file serve as labels in the output; the file also supplies the arguments
    // and the text that the parse side reads.
    const char* name;
    const char* file;
    // The keys of a row of the file that one call takes, and the call.
    std::vector<const char*> keys;
    // Takes a pointer to the first of keys.size() integers, in the order of keys, and tells
    // whether a row was found. A lambda that reads a[1] therefore needs two keys.
    bool (*call)(const int* args);
};

// The position in this list is the benchmark argument: BM_Lookup/3 is load_role_skill_level and
// BM_Lookup_Parse/3 parses role_skill_level.json. Reordering entries changes what a numbered
// benchmark means. The list is built once and stays put, so references to its entries remain
// valid.
const std::vector<Lookup>& lookups() {
    static const std::vector<Lookup> list = {
        {"load_item_config",
         "item_type.json",
         {"id"},
         [](const int* a) { return LoadConfig::load_item_config(a[0]) != nullptr; }},
        {"load_role_title",
         "role_title.json",
         {"id"},
         [](const int* a) { return LoadConfig::load_role_title(a[0]) != nullptr; }},
        {"loadRoleExpForLevel",
         "role_exp.json",
         {"id"},
         [](const int* a) { return LoadConfig::loadRoleExpForLevel(a[0]) != nullptr; }},
        {"load_role_skill_level",
         "role_skill_level.json",
         {"skill_type", "level"},
         [](const int* a) { return LoadConfig::load_role_skill_level(a[0], a[1]) != nullptr; }},
        {"load_battle_pass_level",
         "battle_pass_level.json",
         {"id"},
         [](const int* a) { return LoadConfig::load_battle_pass_level(a[0]) != nullptr; }},
        {"load_drop_object_for_drop_id",
         "drop_object.json",
         {"id"},
         [](const int* a) { return LoadConfig::load_drop_object_for_drop_id(a[0]) != nullptr; }},
        {"load_card_take_object_id",
         "card_take_object.json",
         {"id"},
         [](const int* a) { return LoadConfig::load_card_take_object_id(a[0]) != nullptr; }},
        {"query_card_type_config_card_id",
         "card_type.json",
         {"id"},
         [](const int* a) { return CardConfig::shareConfig()->query_card_type_config_card_id(a[0]) != nullptr; }},
        {"query_equip_by_type_id",
         "equip.json",
         {"id"},
         [](const int* a) { return equip_config::shareConfig()->query_equip_by_type_id(a[0]) != nullptr; }},
        {"load_effect_type_for_id",
         "skill_effect_type.json",
         {"id"},
         [](const int* a) { return BattleConfig::shareConfig()->load_effect_type_for_id(a[0]) != nullptr; }},
        {"loadNodeToID",
         "battle_copy_node.json",
         {"id"},
         [](const int* a) { return BattleConfig::shareConfig()->loadNodeToID(a[0]) != nullptr; }},
    };
    return list;
}

// The arguments of one call per row of the lookup's file, in file order.
std::vector<int> lookupArguments(lumen::Engine& engine, const Lookup& lookup) {
    Json::Value rows;
    JsonParser().parse(bytesOf(engine, lookup.file), rows);
    std::vector<int> out;
    // The result is flat. With the keys skill_type and level, two rows (7, 1) and (7, 2) become 7,
    // 1, 7, 2, so its length is a multiple of the key count. A key missing from a row reads as
    // null, which asInt turns into 0; a string value would throw.
    for (const Json::Value& row : rows) {
        for (const char* key : lookup.keys) out.push_back(row[key].asInt());
    }
    return out;
}

void BM_Lookup(benchmark::State& state) {
    const Lookup& lookup = lookups()[static_cast<size_t>(state.range(0))];
    BenchEngine bench;
    // Gathered before timing starts, so the parse that finds the arguments is not part of the
    // measured calls.
    const std::vector<int> args = lookupArguments(bench.engine(), lookup);
    const size_t step = lookup.keys.size();
    size_t at = 0;
    // Paces the pool drains below: one per 1,000 calls keeps memory bounded, and its cost is
    // spread thinly over those calls.
    int64_t calls = 0;
    int64_t found = 0;
    for (auto _ : state) {
        found += lookup.call(args.data() + at) ? 1 : 0;
        // Steps by whole argument groups and wraps at the end. With two keys and six integers, at
        // goes 0, 2, 4 and back to 0, since 4 + 2 is not below 6. Each row of the file thus gets
        // its turn, rather than one favoured row.
        at = at + step < args.size() ? at + step : 0;
        // The rows a frame hands out go with its pool.
        if (++calls % 1000 == 0) bench.engine().drainPool();
    }
    state.SetLabel(lookup.name);
    // kAvgIterations divides by the iteration count, so the figure is the share of calls that
    // found a row: 1 when each did, 0.5 when half did.
    state.counters["found"] = benchmark::Counter(static_cast<double>(found), benchmark::Counter::kAvgIterations);
}

void BM_Lookup_Parse(benchmark::State& state) {
    const Lookup& lookup = lookups()[static_cast<size_t>(state.range(0))];
    BenchEngine bench;
    // Read once ahead of the loop; the iterations repeat only the parse, which is the cost a
    // lookup is compared with.
    std::string text = bytesOf(bench.engine(), lookup.file);
    JsonParser parser;
    for (auto _ : state) {
        Json::Value root;
        benchmark::DoNotOptimize(parser.parse(text, root));
    }
    state.SetLabel(lookup.file);
    state.counters["bytes"] = static_cast<double>(text.size());
}

void lookupArgs(benchmark::internal::Benchmark* b) {
    // Registers one benchmark per list entry. Both lookup benchmarks use this function, so the
    // same number stands for the same entry in each and worstLookup can pair them.
    for (size_t i = 0; i < lookups().size(); ++i) b->Arg(static_cast<int64_t>(i));
}

// The worst lookup against re-parsing its file.
std::optional<double> worstLookup(const bench::Figures& figures) {
    // Stays empty until a pair with both figures turns up. If none ran, the empty result makes
    // reportGoals skip the goal.
    std::optional<double> worst;
    for (size_t i = 0; i < lookups().size(); ++i) {
        // Google Benchmark appends the argument after a slash, so entry 3 is looked up as
        // "BM_Lookup/3" and "BM_Lookup_Parse/3".
        std::string arg = "/" + std::to_string(i);
        auto ratio = bench::ratioOf("BM_Lookup" + arg, "BM_Lookup_Parse" + arg)(figures);
        // The largest ratio is the worst, as a lookup should cost little next to a parse. Ratios
        // of 0.002, none and 0.006 give 0.006; pairs that were filtered out do not count.
        if (ratio && (!worst || *ratio > *worst)) worst = ratio;
    }
    return worst;
}

}  // namespace

// The units change only the printed columns. Goals compare seconds per iteration, so the two
// lookup benchmarks can print in different units and still be divided.
BENCHMARK(BM_AllTables_Rows)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_AllTables_Parse)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_LargeCardTable_Rows)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_LargeCardTable_Parse)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Lookup)->Apply(lookupArgs);
BENCHMARK(BM_Lookup_Parse)->Apply(lookupArgs)->Unit(benchmark::kMicrosecond);

// At most 1.5 means that if parsing all the texts takes 10 ms, loading them as rows may take up to
// 15 ms.
BENCH_GOAL("tables of Resources/Json: rows vs. jsoncpp parse",
           bench::ratioOf("BM_AllTables_Rows", "BM_AllTables_Parse"), bench::atMost(1.5));
BENCH_GOAL("5,000-row card table: rows vs. jsoncpp parse",
           bench::ratioOf("BM_LargeCardTable_Rows", "BM_LargeCardTable_Parse"), bench::atMost(1.5));
// worstLookup already has the signature of a Ratio and is passed as it is. The limit is one
// hundredth: where a parse takes 200 microseconds, the lookup may take 2. One slow entry is enough
// to miss the goal.
BENCH_GOAL("per-call table lookup vs. re-parsing its file (worst of the lookups)", worstLookup, bench::atMost(0.01));
