// The demo's walk end to end, in-process: the game launched on its
// packaged resources, the bundled game server on a store of the test's own
// (its rules and tables, over loopback TCP, giving new roles the demo's
// seed of cards, items and a weapon), the test's server list in the
// writable folder, and the channel answering every sign-in with one ticket.
// The walk presses the real buttons from the login into the game, through
// the cards of a new role, the hub and the team page; what the client asked
// and heard is read from the request managers, what the walk read from its
// report lines, the team and the equipment from the player's state.
#include <algorithm>
#include <cstdio>
#include <functional>
#include <string>
#include <vector>

#include "GameData/CoreData.h"
#include "GameData/LoadConfig.h"
#include "GameData/create_role_cardObject.h"
#include "GameLayer.h"
#include "GameScene/CenterLayer/TeamSelectCell.h"
#include "MainScene.h"
#include "PoCpp/card_pObject.h"
#include "PoCpp/equip_pObject.h"
#include "PoCpp/role_card_team_pObject.h"
#include "PoCpp/role_detail_pObject.h"
#include "Protocol/RequestManager.h"
#include "engine/base/Array.h"
#include "host/walk/AdventureWalk.h"
#include "host/walk/CompetitionWalk.h"
#include "host/walk/DemoWalk.h"
#include "host/walk/EventsWalk.h"
#include "host/walk/SocialWalk.h"
#include "host/walk/Walk.h"
#include "host/walk/WalkStep.h"
#include "platform_info.h"
#include "server/RulesServerThread.h"
#include "server/rules/arena/ArenaStanding.h"
#include "server/rules/event/GiftCodeFile.h"
#include "server/rules/road/RoadRun.h"
#include "server/rules/tower/TowerLog.h"
#include "server/store/GameTables.h"
#include "server/store/RecordKeys.h"
#include "support/GameTest.h"

namespace {

constexpr const char* kTicket = "walking-player";
constexpr const char* kSignIn = R"({"result": 0, "sid": "walking-player"})";
// The table kind of "create_role_card.json" in LoadConfig.
constexpr int kStartingCards = 1;
// The starting card the walk's swipe shows: the carousel starts on the
// third and a swipe to the right shows the next, the first.
constexpr size_t kSwipedCard = 0;

// The demo's seed: a level-20 role, four more cards of the first starting
// card's type (one at level 30, one at level 5), a card of each of the two
// other starting types, two of the item its quality step costs, and a
// weapon.
constexpr int kSeededType = 10013;
constexpr int kAddedType = 10023;  // the card the walk adds to the team
constexpr int kFreeType = 10033;   // the one left free
constexpr int kFirstLevel = 1;
constexpr int kWeapon = 101;
constexpr int kBagPiece = 201;  // the piece the bag steps strengthen
// The coins the bag steps use, one a run: a new role's two and the seed's three.
constexpr int kCoins = 32;
constexpr int kCoinsHeld = 2 + 3;
// The seeded chips: one sold a run, and twenty composed into a 10013 card.
constexpr int kChipsHeld = 90;
constexpr int kChipsARun = 1 + 20;
// The bag steps, sent once a run: a use of the coins, the chip sale, the
// composition and the strengthening.
const std::vector<std::string> kBagActions = {"action 14", "action 45", "action 41", "action 47"};
constexpr int kNextQualityType = 10014;
constexpr int kStepItem = 39;
constexpr int kSeededTopLevel = 30;
// The card steps: the one-key level-up, the quality step, the skill and the
// nature upgrades, the sale and the inheritance.
const std::vector<std::string> kCardActions = {"action 40", "action 10", "action 7",
                                               "action 8",  "action 12", "action 11"};
// The team steps a new role takes: the card added, the weapon worn.
const std::vector<std::string> kNewTeamActions = {"action 39", "action 48"};
// The formation saved, on every run.
constexpr const char* kFormationSave = "action 6";
// The captain's place in a new role's formation, and the added card's: the
// first free one.
constexpr int kCaptainPlace = 1;
constexpr int kAddedPlace = 0;

gameserver::RoleSeed demoSeed() {
    gameserver::GameTables tables;
    gameserver::RoleSeed seed;
    std::string error;
    EXPECT_TRUE(tables.load(gameserver::GameTables::defaultDir(), error)) << error;
    EXPECT_TRUE(gameserver::RoleSeed::load(GAME_DEMO_SEED, tables, seed, error)) << error;
    return seed;
}

// What the loading screen asks, in order, after the login: the item list,
// the role, the card ids, the team, the role detail, the equipment ids,
// then the one card the role has, by its id.
const std::vector<std::string> kLoading = {"query 12", "query 2",  "query 5", "query 11",
                                           "query 3",  "query 50", "query 14"};

constexpr double kFrame = 1.0 / 60;
// The walk's four battles, the first story node's, the tower floor's, the
// arena challenge's and the road stage's: each a launch, then its stages,
// each asked for and started.
constexpr const char* kLaunch = "action 100";
constexpr const char* kStage = "query 16";
constexpr const char* kStageStart = "action 103";
// The story node has two stages.
constexpr size_t kStages = 2;
// The level-up popup after a battle shows only when the battle's
// experience takes the role a level up.
constexpr const char* kLevelUpAfter = "close the level-up after ";
// The snatch page asks for its first kind on entering and for the second
// kind's tab; the enemies page for the enemies.
constexpr const char* kSnatchQuery = "query 27";
constexpr const char* kEnemiesQuery = "query 23";
// A new role takes two draws in the shop: the free one and a friend-point one.
constexpr size_t kDraws = 2;
// A new role comes into the arena below the seed's two other roles.
constexpr int kFirstArenaRank = 3;

// The server's refusal of an early online award, which a server on the
// client's clock does not give.
constexpr const char* kOnlineRefused = "close the refusal of the online award";

// Whether the step takes or shows the road's award of a stage won, before
// or after its battle, or closes the rewards of a mini game's round:
// whether a stage was won, or a round scored enough, is the server's and
// the falling items' to say.
bool outcomeStep(const std::string& name) {
    for (const char* taken : {CompetitionWalk::kEarlierAward, CompetitionWalk::kStageAward})
        if (name == taken) return true;
    for (const char* rewards : {CompetitionWalk::kEarlierRewards, CompetitionWalk::kStageRewards})
        if (name.find(rewards) != std::string::npos) return true;
    // Which show a draw's result opens is the roll's to say.
    return name.find("the rewards of the round of ") != std::string::npos ||
           name.rfind("close the result of ", 0) == 0 || name.find(" is closed (Take") != std::string::npos;
}

// The names of the steps that are among `names` or hang on one of them,
// at any depth, in the walk's order.
std::vector<std::string> withTheirHangers(std::vector<std::string> names) {
    std::vector<std::string> found;
    for (const WalkStep& step : DemoWalk::steps()) {
        const bool named = std::find(names.begin(), names.end(), step.name()) != names.end();
        if (!named && std::find(names.begin(), names.end(), step.after()) == names.end()) continue;
        if (!named) names.push_back(step.name());
        // The level-ups after the battles and the road's awards are left
        // out of every skip list.
        if (step.name().rfind(kLevelUpAfter, 0) != 0 && !outcomeStep(step.name())) found.push_back(step.name());
    }
    return found;
}

// The creation steps, which a role of an earlier run skips.
const std::vector<std::string> kCreation = {"look at the next card", "choose the card", "draw a random name",
                                            "create the role"};

// The steps of the branches a walk does not take without a battle left
// running, with the day's launches and the stamina left, and with the
// online award given on time.
const std::vector<std::string> kBranches = {DemoWalk::kResumedBattle,          kOnlineRefused,
                                            AdventureWalk::kStaminaShopClosed, DemoWalk::kLaunchRefused,
                                            AdventureWalk::kFloorRefused,      CompetitionWalk::kChallengeRefused,
                                            CompetitionWalk::kStageRefused};
// A role created in the run buys stamina in place of cancelling.
constexpr const char* kStaminaCancelled = "cancel the stamina purchase";

// The role detail's stamina count-downs as the walk read them, in seconds.
struct CountDown {
    int next = -1;  // to the next point
    int full = -1;  // to full stamina
};

// "08:20" or "03:18:20" in seconds; -1 for another text.
int seconds(const std::string& text) {
    int a = 0, b = 0, c = 0;
    char tail = 0;
    if (std::sscanf(text.c_str(), "%d:%d:%d%c", &a, &b, &c, &tail) == 3) return (a * 60 + b) * 60 + c;
    if (std::sscanf(text.c_str(), "%d:%d%c", &a, &b, &tail) == 2) return a * 60 + b;
    return -1;
}

}  // namespace

class DemoWalkTest : public GameTest {
protected:
    void SetUp() override {
        GameTest::SetUp();
        server_.setNow(kStartEpoch);
        // The demo's server keeps the sample gift codes.
        ASSERT_TRUE(server_.onWorld([](gameserver::GameWorld& world) {
            std::vector<gameserver::Store::GiftCode> codes;
            std::string error;
            return gameserver::GiftCodeFile::load(GAME_RESOURCES_DIR "/../server/demo-gift-codes.json", world.tables(),
                                                  codes, error) &&
                   world.store().replaceGiftCodes(codes);
        }));
        writeWritable("Json/service_list.json",
                      "[{\"address\": \"127.0.0.1\", \"id\": 1, \"live\": 1, \"name\": \"walk\", "
                      "\"port\": " +
                          std::to_string(server_.port()) + ", \"status\": 1}]");
        host().onCall = [](const std::string& method) {
            if (method == "check_account") platform_info::post_login_result(kSignIn);
        };
        RequestManager::setWatcher([this](const RequestManager::Passage& passage) {
            (passage.reply ? replies_ : requests_)
                .push_back(passage.kind() + (passage.reply ? " ret " + std::to_string(passage.ret) : ""));
        });
    }
    void TearDown() override {
        RequestManager::setWatcher(nullptr);
        GameTest::TearDown();
    }

    // Walks the demo's steps from the launch; every line the walk reported
    // goes into the failure message.
    bool walkTheDemo() {
        reports_.clear();
        Walk walk(
            DemoWalk::steps(),
            [this] {
                // The server's clocks run along with the client's: its
                // battle clock, and its time of day, which the online
                // award counts from.
                stepFrames(1, kFrame);
                server_.advanceBattle(kFrame);
                server_.setNow(engine().clock().deviceSeconds());
                return true;
            },
            [this](const std::string& line) { reports_.push_back(line); });
        bool finished = walk.run(engine()) == Walk::Result::Finished;
        std::string lines;
        for (const std::string& line : reports_) lines += line + "\n";
        EXPECT_TRUE(finished) << lines;
        skipped_.clear();
        for (const std::string& line : reports_) {
            size_t skip = line.find(": skipped on ");
            if (skip == std::string::npos) continue;
            // Whether a battle's experience levels the role up is the
            // server's to say.
            const std::string name = line.substr(0, skip);
            if (name.rfind(kLevelUpAfter, 0) != 0 && !outcomeStep(name)) skipped_.push_back(name);
        }
        return finished;
    }

    // Forgets what the last walk sent and heard, changes the role on the
    // server at the engine's time, and launches the game again.
    void relaunchAfter(const std::function<void(gameserver::RoleEdit&, int64_t now)>& change) {
        requests_.clear();
        replies_.clear();
        const int64_t now = engine().clock().deviceSeconds();
        server_.setNow(now);
        EXPECT_TRUE(server_.edit(kTicket, [&change, now](gameserver::RoleEdit& edit) { change(edit, now); }));
        relaunch();
    }

    bool inTheGame() { return root() != nullptr && root()->getCurrLayer() == GameLayer::shareScene(); }
    static int startingCard(size_t index) {
        lumen::Array* rows = LoadConfig::load_config_for_filename(kStartingCards);
        auto* row =
            rows != nullptr && index < rows->count() ? dynamic_cast<create_role_cardObject*>(rows->at(index)) : nullptr;
        return row != nullptr ? row->getcreate_role_card_card_type() : -1;
    }
    // The first `n` requests sent ("action 1", "query 12").
    std::vector<std::string> firstRequests(size_t n) const {
        return std::vector<std::string>(requests_.begin(), requests_.begin() + std::min(n, requests_.size()));
    }
    bool heard(const std::string& reply) const {
        return std::find(replies_.begin(), replies_.end(), reply) != replies_.end();
    }
    // The replies heard with a "ret" other than 0.
    std::vector<std::string> refused() const {
        std::vector<std::string> found;
        for (const std::string& reply : replies_) {
            if (reply.compare(reply.size() - 6, 6, " ret 0") != 0) found.push_back(reply);
        }
        return found;
    }
    // What the read step of that name reported: "name: hp_next_time_ttf
    // 08:20, hp_next_all_time_ttf 03:18:20".
    CountDown countDown(const std::string& step) const {
        CountDown read;
        const std::string head = step + ": hp_next_time_ttf ";
        const std::string middle = ", hp_next_all_time_ttf ";
        for (const std::string& line : reports_) {
            size_t split = line.find(middle);
            if (line.compare(0, head.size(), head) != 0 || split == std::string::npos) continue;
            read.next = seconds(line.substr(head.size(), split - head.size()));
            read.full = seconds(line.substr(split + middle.size()));
        }
        return read;
    }

    // The player's cards as the client holds them: the captain's type and
    // level, and every other card's type and level, in the list's order.
    struct Card {
        int type;
        int level;
        bool operator==(const Card& other) const { return type == other.type && level == other.level; }
    };
    static Card captain() {
        lumen::Array* cards = CoreData::shareCoreData()->get_my_card_list();
        for (size_t i = 0; cards != nullptr && i < cards->count(); ++i) {
            auto* card = dynamic_cast<card_pObject*>(cards->at(i));
            if (card != nullptr && card->get_in_team() == TeamSelectCell::kCaptain)
                return {card->get_card_type(), card->get_level()};
        }
        return {-1, -1};
    }
    // The cards beside the captain hold `kept`, in its order, and at most
    // `drawn` more that the shop's draws gave.
    static void expectTheCardsKept(const std::vector<Card>& kept, size_t drawn) {
        std::vector<Card> held = others();
        size_t next = 0;
        for (const Card& card : held)
            if (next < kept.size() && card == kept[next]) ++next;
        EXPECT_EQ(next, kept.size()) << "the kept cards are not all held in their order";
        EXPECT_LE(held.size(), kept.size() + drawn);
    }
    static std::vector<Card> others() {
        std::vector<Card> found;
        lumen::Array* cards = CoreData::shareCoreData()->get_my_card_list();
        for (size_t i = 0; cards != nullptr && i < cards->count(); ++i) {
            auto* card = dynamic_cast<card_pObject*>(cards->at(i));
            if (card != nullptr && card->get_in_team() != TeamSelectCell::kCaptain)
                found.push_back({card->get_card_type(), card->get_level()});
        }
        return found;
    }
    // The formation place of the team card of that type; -1 when none is in the team.
    static int placeOf(int cardType) {
        lumen::Array* team = CoreData::shareCoreData()->get_my_card_team_list();
        for (size_t i = 0; team != nullptr && i < team->count(); ++i) {
            auto* entry = dynamic_cast<role_card_team_pObject*>(team->at(i));
            if (entry != nullptr && entry->get_card_type() == cardType) return entry->get_team_position();
        }
        return -1;
    }
    // The first piece of that type the client holds; null when there is none.
    static equip_pObject* pieceOf(int equipType) {
        lumen::Array* pieces = CoreData::shareCoreData()->get_my_equip_list();
        for (size_t i = 0; pieces != nullptr && i < pieces->count(); ++i) {
            auto* piece = dynamic_cast<equip_pObject*>(pieces->at(i));
            if (piece != nullptr && piece->get_equip_type() == equipType) return piece;
        }
        return nullptr;
    }
    // The card type of the card wearing the first piece of that type; 0 when it is in the bag, -1 when there is none.
    static int wearerOf(int equipType) {
        equip_pObject* piece = pieceOf(equipType);
        if (piece == nullptr) return -1;
        card_pObject* card = CoreData::shareCoreData()->get_card_by_id(piece->get_card_id());
        return card != nullptr ? card->get_card_type() : 0;
    }
    // The strengthen level of the first piece of that type; -1 when there is none.
    static int strengthenLevelOf(int equipType) {
        equip_pObject* piece = pieceOf(equipType);
        return piece != nullptr ? piece->get_strengthen_level() : -1;
    }
    // The bag steps of run `run` (1 for the first) on one store: each sent
    // once and taken, a coin used, a chip sold, a card composed and the bag
    // piece a strengthen level up, as the pages showed.
    void expectTheBagWalked(int run) {
        for (const std::string& action : kBagActions) {
            EXPECT_EQ(sent(action), 1u) << action;
            EXPECT_TRUE(heard(action + " ret 0")) << action;
        }
        // One bag used a run; the gift code and the events' rounds may
        // have given more.
        EXPECT_GE(CoreData::shareCoreData()->query_item_count_for_item_type(kCoins), kCoinsHeld - run);
        const int chips = kChipsHeld - (run - 1) * kChipsARun;
        EXPECT_EQ(reported("the chips held"), "m_pPieceCount " + std::to_string(chips));
        EXPECT_EQ(reported("the chips held after the sale"), "m_pPieceCount " + std::to_string(chips - 1));
        EXPECT_EQ(reported("the chips a composition takes"), "m_pPieceCount " + std::to_string(chips - 1) + "/20");
        const std::string before = std::to_string(run - 1);
        const std::string after = std::to_string(run);
        EXPECT_EQ(reported("the piece's name and level"), "_label_equip_name 青铜战盔, _label_level " + before);
        EXPECT_EQ(reported("the piece's level before"), "_label_level 强化等级: " + before + "-> " + after);
        EXPECT_EQ(reported("the piece's level after"),
                  "_label_level 强化等级: " + after + "-> " + std::to_string(run + 1));
        EXPECT_EQ(reported("the bag piece's level"), "_label_level " + after);
        EXPECT_EQ(strengthenLevelOf(kBagPiece), run);
        EXPECT_EQ(strengthenLevelOf(kWeapon), 0);  // the worn weapon keeps its attack
    }

    // The social steps of a run: on the first (`fresh`) the login day, the
    // online award and a task claimed with their rewards shown, both seeded
    // requests accepted, a gift given and the seeded mail deleted; on every
    // run a friend's team viewed and a mail sent.
    void expectTheSocialWalked(bool fresh) {
        for (const char* step :
             {"claim login day 1", "the rewards of login day 1 are closed", SocialWalk::kOnlineRewards,
              "the rewards of the online award are closed", "claim a reached task",
              "the rewards of the task are closed", "accept the first seeded request",
              "accept the second seeded request", "give the first seeded role a gift", "the gift is given",
              "delete the seeded mail", "the mail view is closed"})
            EXPECT_EQ(did(step), fresh) << step;
        for (const char* step : {"the friend's team is closed", "the mail writer is closed"})
            EXPECT_TRUE(did(step)) << step;
        EXPECT_FALSE(did(kOnlineRefused));
        // Both seeded roles are friends, the second one's team shows it.
        const std::string count = reported("the friend count");
        EXPECT_EQ(count.rfind("m_pFriendCount 2/", 0), 0u) << count;
        EXPECT_EQ(reported("the friend's name and level").rfind("name_ttf 晚风旅人, level_ttf ", 0), 0u)
            << reported("the friend's name and level");
        if (fresh) {
            EXPECT_EQ(reported("the seeded mail"), "context_ttf 一起组队闯关吧！");
            // The claimed task moved on to the next of its chain.
            EXPECT_NE(reported("the first task"), "m_pName 精心培养·一");
        }
    }

    // The four battles, each launched once and taken, then each stage
    // asked for and started once: the story node's first at least, its
    // second too unless the first was lost, the tower floor's, the arena
    // challenge's and the road stage's.
    void expectTheBattlesFought() {
        ASSERT_EQ(sent(kLaunch), 4u);
        EXPECT_EQ(std::count(replies_.begin(), replies_.end(), std::string(kLaunch) + " ret 0"), 4);
        std::vector<std::vector<std::string>::const_iterator> launches;
        for (auto at = requests_.begin(); at != requests_.end(); ++at)
            if (*at == kLaunch) launches.push_back(at);
        launches.push_back(requests_.end());
        const auto count = [](auto from, auto to, const char* request) {
            return static_cast<size_t>(std::count(from, to, std::string(request)));
        };
        for (size_t battle = 0; battle + 1 < launches.size(); ++battle) {
            SCOPED_TRACE("battle " + std::to_string(battle));
            const size_t stages = count(launches[battle], launches[battle + 1], kStage);
            EXPECT_GE(stages, 1u);
            if (battle == 0) {
                EXPECT_LE(stages, kStages);
            }
            EXPECT_EQ(count(launches[battle], launches[battle + 1], kStageStart), stages);
        }
        for (const char* reply : {"query 16 ret 0", "action 103 ret 0"}) EXPECT_TRUE(heard(reply)) << reply;
        for (const char* step :
             {"fight the first node", "the battle ends", "close the panel of the battle", "fight the next floor",
              "the floor's battle ends", "close the panel of the floor's battle", "challenge the first rival",
              "the arena battle ends", "close the panel of the arena battle", "fight the road's next stage",
              "the road's battle ends", "close the panel of the road's battle"})
            EXPECT_TRUE(did(step)) << step;
    }
    // The arena rank the server holds for the role, and the road's stage
    // reached and stage paid.
    int arenaRank() {
        int rank = -1;
        EXPECT_TRUE(server_.edit(
            kTicket, [&rank](gameserver::RoleEdit& edit) { rank = gameserver::ArenaStanding::rank(edit.state()); }));
        return rank;
    }
    std::pair<int, int> roadStages() {
        std::pair<int, int> stages{-1, -1};
        EXPECT_TRUE(server_.edit(kTicket, [&stages](gameserver::RoleEdit& edit) {
            namespace run = gameserver::keys::roadRun;
            stages = {gameserver::RoadRun::get(edit.state(), run::kTop).asInt(),
                      gameserver::RoadRun::get(edit.state(), run::kAwarded).asInt()};
        }));
        return stages;
    }
    // The competition steps of a run: the arena's rank read before and
    // after the challenge (`rankBefore`), the one the server holds after;
    // both snatch pages asked; the road's stage fought, its award taken
    // when won, and the world boss's list asked.
    void expectTheCompetitionWalked(int rankBefore) {
        EXPECT_EQ(reported(CompetitionWalk::kRankBefore), "rank_level_ttf " + std::to_string(rankBefore));
        const int rank = arenaRank();
        EXPECT_GE(rank, 1);
        EXPECT_LE(rank, kFirstArenaRank);
        EXPECT_EQ(reported(CompetitionWalk::kRankAfter), "rank_level_ttf " + std::to_string(rank));
        EXPECT_EQ(sent(kSnatchQuery), 2u);
        EXPECT_EQ(sent(kEnemiesQuery), 1u);
        // A stage won is paid at once, so the road's page shows the next.
        const std::pair<int, int> road = roadStages();
        EXPECT_EQ(road.first, road.second);
        EXPECT_EQ(did(CompetitionWalk::kStageAward),
                  reported(CompetitionWalk::kStageBefore) != "m_pStageLabel " + std::to_string(road.first + 1));
        EXPECT_EQ(reported(CompetitionWalk::kStageAfter), "m_pStageLabel " + std::to_string(road.first + 1));
        EXPECT_TRUE(did("the boss's damage ranking is closed"));
        EXPECT_TRUE(did("the home page after the world boss shows"));
    }
    // The highest tower floor the server has the role passing.
    int towerFloorsPassed() {
        int passed = -1;
        EXPECT_TRUE(server_.edit(kTicket, [&passed](gameserver::RoleEdit& edit) {
            passed = gameserver::TowerLog::get(edit.state(), gameserver::keys::towerLog::kLastPassed);
        }));
        return passed;
    }

    // What the walk reported for the step of that name after "name: ".
    std::string reported(const std::string& step) const {
        const std::string head = step + ": ";
        for (const std::string& line : reports_) {
            if (line.compare(0, head.size(), head) == 0) return line.substr(head.size());
        }
        return std::string();
    }
    // Whether the walk took the step of that name (its note, if any, aside).
    bool did(const std::string& step) const {
        return std::any_of(reports_.begin(), reports_.end(),
                           [&step](const std::string& line) {
                               return line == step || line.compare(0, step.size() + 2, step + ": ") == 0;
                           }) &&
               std::find(skipped_.begin(), skipped_.end(), step) == skipped_.end();
    }
    size_t sent(const std::string& request) const {
        return static_cast<size_t>(std::count(requests_.begin(), requests_.end(), request));
    }

    RulesServerThread server_{demoSeed()};
    std::vector<std::string> requests_;
    std::vector<std::string> replies_;
    std::vector<std::string> reports_;  // the lines of the last walk
    std::vector<std::string> skipped_;  // the steps the last walk skipped
};

TEST_F(DemoWalkTest, ANewPlayerCreatesTheRoleWithTheCardShownWalksItsCardsAndTheHubBackToTheHomePage) {
    launch();
    ASSERT_TRUE(walkTheDemo());
    EXPECT_TRUE(inTheGame());
    std::vector<std::string> notTaken = kBranches;
    notTaken.push_back(kStaminaCancelled);
    EXPECT_EQ(skipped_, withTheirHangers(notTaken));
    // Home, with no popup left open, and no request refused on the way
    // but the login of an account without a role.
    EXPECT_EQ(WalkStep::currentPage(), "HomePageLayer");
    EXPECT_TRUE(WalkStep::popups().empty());
    EXPECT_EQ(refused(), std::vector<std::string>{"action 1 ret 1"});

    std::vector<std::string> road = {"action 1", "action 2"};
    road.insert(road.end(), kLoading.begin(), kLoading.end());
    EXPECT_EQ(firstRequests(road.size()), road);
    EXPECT_TRUE(heard("action 1 ret 1"));  // no role yet
    EXPECT_TRUE(heard("action 2 ret 0"));
    for (const std::string& query : kLoading) EXPECT_TRUE(heard(query + " ret 0")) << query;

    // The card steps, each sent once and taken: the captain one key up (the
    // level its popup showed) and then given the level-5 card's experience
    // (the level its page showed), the level-30 card a quality higher, and
    // of the two free level-1 cards one spent on the step and one sold.
    for (const std::string& action : kCardActions) {
        EXPECT_EQ(sent(action), 1u) << action;
        EXPECT_TRUE(heard(action + " ret 0")) << action;
    }
    ASSERT_EQ(startingCard(kSwipedCard), kSeededType);
    const Card lead = captain();
    EXPECT_EQ(lead.type, kSeededType);
    const std::string levelledUp = reported("the captain's level");
    ASSERT_EQ(levelledUp.rfind("curr_lvl_ttf ", 0), 0u) << levelledUp;
    EXPECT_GT(std::stoi(levelledUp.substr(13)), 1);
    EXPECT_GE(lead.level, std::stoi(levelledUp.substr(13)));
    EXPECT_EQ(reported("the captain's level after the inheritance"), "curr_lvl_ttf " + std::to_string(lead.level));
    EXPECT_EQ(reported("the card's level"), "m_pCurLv " + std::to_string(kSeededTopLevel));
    // Beside them, the card the bag's chips composed.
    const std::vector<Card> kept = {{kNextQualityType, kSeededTopLevel},
                                    {kAddedType, kFirstLevel},
                                    {kFreeType, kFirstLevel},
                                    {kSeededType, kFirstLevel}};
    expectTheCardsKept(kept, kDraws);
    // A new role's two of the step's item and the seed's two, less the two
    // the step cost, and what the shop's draws gave.
    EXPECT_GE(CoreData::shareCoreData()->query_item_count_for_item_type(kStepItem), 2);

    // The stepped card's first skill a level up from its new type's level 2,
    // its first nature from 0 to 1, and its first union's name.
    EXPECT_EQ(reported("the first skill's level"), "skill_1_lvl_ttf Lv 3");
    EXPECT_EQ(reported("the first nature's level"), "nature_level_ttf 1");
    EXPECT_EQ(reported("the nature levels"), "nature1_ttf 01");
    EXPECT_EQ(reported("its first union"), "union_name_ttf 剑盾同心");

    // Union skill 2 taken into use, then skill 1 a level up.
    for (const char* action : {"action 3 ret 0", "action 4 ret 0"}) EXPECT_TRUE(heard(action)) << action;
    const role_detail_pObject* detail = CoreData::shareCoreData()->get_my_role_detail();
    ASSERT_NE(detail, nullptr);
    EXPECT_EQ(detail->get_current_role_skill_id(), 2);
    EXPECT_EQ(reported("union skill 1 upgraded"), "curr_skill_name_ttf 天雷破 Lv 2");

    // The team: the 10023 card added to the formation's first free place,
    // the two swapped in the editor, and the weapon on the added card, its
    // attack the card's bonus.
    for (const std::string& action : kNewTeamActions) {
        EXPECT_EQ(sent(action), 1u) << action;
        EXPECT_TRUE(heard(action + " ret 0")) << action;
    }
    EXPECT_EQ(sent(kFormationSave), 1u);
    EXPECT_TRUE(heard(std::string(kFormationSave) + " ret 0"));
    EXPECT_EQ(placeOf(kSeededType), kAddedPlace);
    EXPECT_EQ(placeOf(kAddedType), kCaptainPlace);
    EXPECT_EQ(placeOf(kFreeType), -1);
    EXPECT_EQ(reported("the card on the next page"), "lvl_ttf " + std::to_string(kFirstLevel));
    EXPECT_EQ(wearerOf(kWeapon), kAddedType);
    EXPECT_EQ(reported("the attack the weapon adds"), "att_add_ttf + 50");

    // The packaged table's 14 card types fit one handbook page, which
    // paging at either end keeps; its states were asked for.
    EXPECT_EQ(reported("the handbook page"), "page_count_ttf 1/1");
    EXPECT_TRUE(heard("query 31 ret 0"));

    // The first story node, then the tower's first floor, launched and
    // played to their panels; the tower then shows floor 2 to fight when
    // floor 1 was won.
    expectTheBattlesFought();
    EXPECT_EQ(reported(AdventureWalk::kFloorsBefore), "m_pCurLevel 1, max_passed_level_ttf 0");
    const std::string after = reported(AdventureWalk::kFloorsAfter);
    EXPECT_TRUE(after == "m_pCurLevel 1, max_passed_level_ttf 0" || after == "m_pCurLevel 2, max_passed_level_ttf 1")
        << after;
    EXPECT_EQ(towerFloorsPassed(), after == "m_pCurLevel 2, max_passed_level_ttf 1" ? 1 : 0);

    expectTheCompetitionWalked(kFirstArenaRank);
    // The day's first blessing, both rounds played out, the sample gift
    // code redeemed and the stamina bought.
    EXPECT_EQ(reported(EventsWalk::kBlessingsBefore), "number_ttf 0/99");
    EXPECT_EQ(reported(EventsWalk::kBlessingsAfter), "number_ttf 1/99");
    for (const char* step : {"play the round of the gold-catching game out", "play the round of the hammer game out",
                             "the gift code's rewards are closed", DemoWalk::kStaminaBought, "take the free draw",
                             "take a friend-point draw"})
        EXPECT_TRUE(did(step)) << step;
    EXPECT_EQ(sent("action 44"), kDraws);
    EXPECT_EQ(std::count(replies_.begin(), replies_.end(), std::string("action 44 ret 0")), 2);
    expectTheBagWalked(1);
    expectTheSocialWalked(true);
}

TEST_F(DemoWalkTest, OnTheNextLaunchTheSamePlayerLogsStraightInAndSeesAMinuteCountedDown) {
    launch();
    ASSERT_TRUE(walkTheDemo());
    const int passed = towerFloorsPassed();
    const int rank = arenaRank();
    // Stamina spent meanwhile: 10 of 100, checked 100 s ago, so the next
    // point is 500 s away and full stamina 53,900 s.
    relaunchAfter([](gameserver::RoleEdit& edit, int64_t now) {
        namespace keys = gameserver::keys;
        edit.state().role.set(keys::role::kStamina, 10);
        edit.state().role.set(keys::role::kMaxStamina, 100);
        edit.state().detail.set(keys::detail::kLastCheckStamina, static_cast<Json::Int64>(now - 100));
    });
    ASSERT_TRUE(walkTheDemo());
    EXPECT_TRUE(inTheGame());
    // The creation steps, and every card step after them (the seed was for
    // the role created before), beside the branches no run takes here.
    std::vector<std::string> skippedWhy = kCreation;
    skippedWhy.insert(skippedWhy.end(), kBranches.begin(), kBranches.end());
    const std::vector<std::string> skipped = withTheirHangers(skippedWhy);
    for (const char* cardStep : {"level the captain up with one key", "take the quality step", "sell it"})
        EXPECT_NE(std::find(skipped.begin(), skipped.end(), cardStep), skipped.end()) << cardStep;
    EXPECT_EQ(skipped_, skipped);
    std::vector<std::string> road = {"action 1"};
    road.insert(road.end(), kLoading.begin(), kLoading.end());
    EXPECT_EQ(firstRequests(road.size()), road);
    EXPECT_TRUE(heard("action 1 ret 0"));
    EXPECT_EQ(sent("action 2"), 0u);
    for (const std::string& action : kCardActions) EXPECT_EQ(sent(action), 0u) << action;
    for (const std::string& action : kNewTeamActions) EXPECT_EQ(sent(action), 0u) << action;
    EXPECT_EQ(captain().type, kSeededType);
    // A card composed on each run.
    const std::vector<Card> kept = {{kNextQualityType, kSeededTopLevel},
                                    {kAddedType, kFirstLevel},
                                    {kFreeType, kFirstLevel},
                                    {kSeededType, kFirstLevel},
                                    {kSeededType, kFirstLevel}};
    expectTheCardsKept(kept, kDraws);
    expectTheBagWalked(2);
    expectTheSocialWalked(false);
    // The card added on the first run turns up on the next page, still
    // wearing its weapon, and the editor swaps it and the captain back.
    EXPECT_EQ(reported("the card on the next page"), "lvl_ttf " + std::to_string(kFirstLevel));
    EXPECT_EQ(reported("the attack the weapon adds"), "att_add_ttf + 50");
    EXPECT_EQ(sent(kFormationSave), 1u);
    EXPECT_TRUE(heard(std::string(kFormationSave) + " ret 0"));
    EXPECT_EQ(placeOf(kSeededType), kCaptainPlace);
    EXPECT_EQ(placeOf(kAddedType), kAddedPlace);

    // The story node fought again (its day's fights and the stamina left
    // allow it), and the tower's next floor: the one after the floors the
    // first run passed.
    expectTheBattlesFought();
    EXPECT_EQ(reported(AdventureWalk::kFloorsBefore),
              "m_pCurLevel " + std::to_string(passed + 1) + ", max_passed_level_ttf " + std::to_string(passed));
    // The arena challenged from the rank the first run left, the road's
    // next stage fought.
    expectTheCompetitionWalked(rank);

    // Both lines of the popup counted from the seeded check, and a minute
    // down while the walk let the clock run.
    const CountDown before = countDown("the stamina count-down");
    const CountDown after = countDown("the stamina count-down a minute later");
    EXPECT_EQ(before.full - before.next, 53400);
    const int minute = before.next - after.next;
    EXPECT_GE(minute, 59);
    EXPECT_LE(minute, 61);
    EXPECT_EQ(before.full - after.full, minute);
}

TEST_F(DemoWalkTest, WithNoStaminaAndASweepRunningTheWalkClosesThePurchaseAndTheRefusalAndFightsNeitherNodeNorFloor) {
    launch();
    ASSERT_TRUE(walkTheDemo());
    // No stamina, checked just now, and a tower sweep that runs for an hour.
    relaunchAfter([](gameserver::RoleEdit& edit, int64_t now) {
        namespace keys = gameserver::keys;
        edit.state().role.set(keys::role::kStamina, 0);
        edit.state().detail.set(keys::detail::kLastCheckStamina, static_cast<Json::Int64>(now));
        gameserver::TowerLog::set(edit.state().meta, keys::towerLog::kSweepEnd, static_cast<Json::Int64>(now + 3600));
        gameserver::TowerLog::set(edit.state().meta, keys::towerLog::kSweepLevel, 1);
    });
    ASSERT_TRUE(walkTheDemo());
    // The marker opened the stamina purchase in place of the node popup,
    // and the floor's launch was refused: the walk closed both and went on
    // home; neither battle showed.
    std::vector<std::string> skippedWhy = kCreation;
    skippedWhy.insert(skippedWhy.end(), {DemoWalk::kResumedBattle, kOnlineRefused, AdventureWalk::kNodePopupShows,
                                         DemoWalk::kBattleShows, AdventureWalk::kFloorBattleShows,
                                         CompetitionWalk::kChallengeRefused, CompetitionWalk::kStageRefused});
    EXPECT_EQ(skipped_, withTheirHangers(skippedWhy));
    EXPECT_TRUE(did(AdventureWalk::kStaminaShopClosed));
    EXPECT_TRUE(did(AdventureWalk::kFloorRefused));
    // The floor's launch, refused, then the arena's and the road's, which
    // need no stamina; no stage was asked for before the arena's.
    EXPECT_EQ(sent(kLaunch), 3u);
    const std::vector<std::string> refusals = refused();
    ASSERT_EQ(refusals.size(), 1u);
    EXPECT_EQ(refusals[0].rfind(std::string(kLaunch) + " ret ", 0), 0u) << refusals[0];
    const auto arena = std::next(std::find(requests_.begin(), requests_.end(), kLaunch));
    EXPECT_EQ(std::count(requests_.begin(), std::find(arena, requests_.end(), kLaunch), std::string(kStage)), 0);
    EXPECT_TRUE(did("the arena battle ends"));
    EXPECT_TRUE(did("the road's battle ends"));
    EXPECT_EQ(WalkStep::currentPage(), "HomePageLayer");
}
