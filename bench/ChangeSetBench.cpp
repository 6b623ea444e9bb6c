// The cost of one action reply whose change set touches a tenth of the
// player's card list (some cards deleted, some added, some changed, the
// role's gold and card experience too), together with the two by-id
// replies that bring the added and the changed cards back, on a list of 200
// and of 2,000 cards. Both run the client's whole path: the action endpoint
// reads the reply and applies the change set, the query endpoint reads each
// by-id reply, its result step builds the card records and CoreData merges
// them. The replies have the server's shape and are made before timing.
#include <benchmark/benchmark.h>
#include <json/reader.h>
#include <json/value.h>
#include <json/writer.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "GameData/CoreData.h"
#include "Goals.h"
#include "PoCpp/card_pObject.h"
#include "PoCpp/role_detail_pObject.h"
#include "PoCpp/role_pObject.h"
#include "Protocol/ActionManage.h"
#include "Protocol/QueryActionManage.h"
#include "Util/Singletons.h"
#include "engine/lumen.h"
#include "server/rules/KindNumbers.h"

namespace {

constexpr int kUpgradeCardLevel = gameserver::kinds::action("upgrade_card_level");
constexpr int kCardsById = gameserver::kinds::query("role_card_list_ids");
// Change sets in one cycle: after the last the list holds the ids it began
// with, so the cycle repeats for as long as the benchmark runs.
constexpr int kRounds = 3;

std::string compact(const Json::Value& value) {
    Json::StreamWriterBuilder builder;
    builder["indentation"] = "";
    return Json::writeString(builder, value);
}

// The card kinds of the packaged card table, so that the records find
// their rows as the game's do.
std::vector<int> cardTypes() {
    std::ifstream file(GAME_RESOURCES_DIR "/Json/card_type.json");
    Json::Value rows;
    std::string errors;
    Json::CharReaderBuilder reader;
    std::vector<int> types;
    if (Json::parseFromStream(reader, file, &rows, &errors)) {
        for (const auto& row : rows) types.push_back(row["id"].asInt());
    }
    if (types.empty()) types.push_back(10013);
    return types;
}

// One card as the server sends it, keys "0" to "25"; `version` changes the
// values a re-fetch brings.
Json::Value cardRecord(int id, int version, const std::vector<int>& types) {
    Json::Value card(Json::objectValue);
    const int values[] = {id,
                          1,
                          types[static_cast<size_t>(id) % types.size()],
                          100 * version,
                          1 + version % 30,
                          10,
                          0,
                          600,
                          640,
                          168,
                          180,
                          72,
                          80,
                          5,
                          6,
                          4,
                          5,
                          12,
                          13,
                          1,
                          1,
                          1,
                          1,
                          1,
                          1,
                          900 + version};
    for (int key = 0; key < 26; ++key) card[std::to_string(key)] = values[key];
    return card;
}

Json::Value idArray(const std::vector<int>& ids) {
    Json::Value array(Json::arrayValue);
    for (int id : ids) array.append(id);
    return array;
}

// {"action_type": ..., "params": {"id_array": ids}, "data": {"ret": 0,
// "list": [{"game_card": record}, ...]}}: the query's reply.
std::string byIdReply(const std::vector<int>& ids, int version, const std::vector<int>& types) {
    Json::Value reply(Json::objectValue);
    reply["action_type"] = kCardsById;
    reply["params"]["id_array"] = idArray(ids);
    Json::Value list(Json::arrayValue);
    for (int id : ids) {
        Json::Value element(Json::objectValue);
        element["game_card"] = cardRecord(id, version, types);
        list.append(element);
    }
    reply["data"]["ret"] = 0;
    reply["data"]["list"] = list;
    return compact(reply);
}

struct Round {
    std::string action;
    std::vector<std::string> byIdReplies;  // in the order the queries go out
};

// `count` ids of the list, one every list.size() / count from `offset`.
std::vector<int> spread(const std::vector<int>& list, size_t count, size_t offset) {
    std::vector<int> ids;
    const size_t step = list.size() / count;
    for (size_t i = 0; i < count; ++i) ids.push_back(list[(offset + i * step) % list.size()]);
    return ids;
}

std::vector<int> without(const std::vector<int>& list, const std::vector<int>& removed) {
    std::vector<int> kept;
    for (int id : list) {
        bool gone = false;
        for (int r : removed) gone = gone || r == id;
        if (!gone) kept.push_back(id);
    }
    return kept;
}

// The initial ids (1 to cards) and a cycle of change sets over them, each
// touching a tenth of the list: it deletes a fortieth, adds back what the
// one before deleted (new ids in the first) and changes a twentieth. The
// last deletes the new ids, so the list ends the cycle with the ids it
// began with.
struct Script {
    std::vector<int> initial;
    std::vector<Round> rounds;
};

Script script(int cards, const std::vector<int>& types) {
    Script out;
    for (int id = 1; id <= cards; ++id) out.initial.push_back(id);
    const size_t deleted = static_cast<size_t>(cards) / 40;
    const size_t changes = static_cast<size_t>(cards) / 20;
    std::vector<int> fresh;
    for (int id = cards + 1; id <= cards + static_cast<int>(deleted); ++id) fresh.push_back(id);
    const std::vector<int> removals[kRounds] = {spread(out.initial, deleted, 0), spread(out.initial, deleted, 1),
                                                fresh};
    std::vector<int> list = out.initial;
    std::vector<int> added = fresh;
    for (int round = 0; round < kRounds; ++round) {
        const std::vector<int>& removed = removals[round];
        list = without(list, removed);
        const std::vector<int> changed = spread(list, changes, 7 + static_cast<size_t>(round));
        list.insert(list.end(), added.begin(), added.end());

        Json::Value reply(Json::objectValue);
        reply["action_type"] = kUpgradeCardLevel;
        reply["params"]["card_id"] = changed.front();
        Json::Value& data = reply["data"];
        data["ret"] = 0;
        data["game_role"]["9"] = 5000 - round;
        data["game_role"]["17"] = 800 + round;
        data["list_card"]["_del"] = idArray(removed);
        data["list_card"]["_add"] = idArray(added);
        data["list_card"]["_mod"] = idArray(changed);
        data["list_card"]["_chgs"] = Json::Value(Json::objectValue);
        out.rounds.push_back(
            Round{compact(reply), {byIdReply(added, round + 1, types), byIdReply(changed, round + 1, types)}});
        added = removed;
    }
    return out;
}

class ChangeSetRig {
public:
    explicit ChangeSetRig(int cards) {
        lumen::setLogSink([](const lumen::LogRecord&) {});
        char pattern[] = "/tmp/change_set_bench_XXXXXX";
        if (const char* made = mkdtemp(pattern)) writable_ = made;
        engine_ = std::make_unique<lumen::Engine>(std::make_shared<lumen::ManualClock>(1772337600));
        engine_->files().setAssetRoot(GAME_RESOURCES_DIR);
        engine_->files().setWritablePath(writable_);
        const std::vector<int> types = cardTypes();
        script_ = script(cards, types);
        actions_ = ActionManage::shareManager();
        queries_ = QueryActionManage::shareManager();
        core_ = CoreData::shareCoreData();
        core_->set_by_id_query([this](CoreData::ByIdList, const std::string&) { ++queriesSent_; });
        core_->set_my_role_info(role_pObject::createFromJson(R"({"0": 1, "2": "Ann", "3": 12, "9": 5000, "13": 1})"));
        core_->set_my_role_detail(role_detail_pObject::createFromJson(R"({"0": 1, "5": 3000})"));
        // The list arrives as the loading screen fetches it: one by-id reply.
        core_->set_my_card_list(nullptr);
        queries_->get_logic()->Process(byIdReply(script_.initial, 0, types).c_str());
        engine_->drainPool();
    }
    ~ChangeSetRig() {
        engine_->drainPool();
        Singletons::resetAll();
        engine_.reset();
        lumen::setLogSink(nullptr);
        if (!writable_.empty()) std::filesystem::remove_all(writable_);
    }

    // One change set and its by-id replies; the frame's autoreleased
    // objects go at its end, as in the game.
    void apply(size_t round) {
        const Round& r = script_.rounds[round % script_.rounds.size()];
        actions_->get_logic()->Process(r.action.c_str());
        for (const std::string& reply : r.byIdReplies) queries_->get_logic()->Process(reply.c_str());
        engine_->drainPool();
    }

    size_t cardCount() const {
        lumen::Array* list = core_->get_my_card_list();
        return list != nullptr ? list->count() : 0;
    }
    int queriesSent() const { return queriesSent_; }

private:
    std::string writable_;
    std::unique_ptr<lumen::Engine> engine_;
    Script script_;
    ActionManage* actions_ = nullptr;
    QueryActionManage* queries_ = nullptr;
    CoreData* core_ = nullptr;
    int queriesSent_ = 0;
};

void BM_ChangeSet(benchmark::State& state) {
    const int cards = static_cast<int>(state.range(0));
    ChangeSetRig rig(cards);
    if (rig.cardCount() != static_cast<size_t>(cards)) {
        state.SkipWithError("the card list did not load");
        return;
    }
    size_t round = 0;
    for (auto _ : state) rig.apply(round++);
    // Every round asked for its cards and the list kept its size.
    if (rig.queriesSent() != static_cast<int>(2 * round) || rig.cardCount() != static_cast<size_t>(cards)) {
        state.SkipWithError("the change sets did not apply as scripted");
    }
    state.counters["cards"] = cards;
}

}  // namespace

BENCHMARK(BM_ChangeSet)->Arg(200)->Arg(2000)->Unit(benchmark::kMillisecond);

BENCH_GOAL("change set and by-id replies: 2,000 cards vs. 200", bench::ratioOf("BM_ChangeSet/2000", "BM_ChangeSet/200"),
           bench::atMost(12));
