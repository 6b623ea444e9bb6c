/*
 * Decides a whole stage at once and records it as a list of timed steps. Each call builds a new
 * fight with all cards at full HP, then plays rounds in which the standing cards act in speed
 * order, while the player's union skills are slotted in at requested step counts. Every action
 * changes the cards' HP first and then becomes a JSON step carrying the results, the running
 * number and the player's anger. All rolls draw on one generator seeded from the seed and stage,
 * so adding or reordering a roll can change the rest of the fight.
 */
#include "server/battle/BattleEngine.h"

#include <algorithm>
#include <cstdint>

#include "server/battle/BattleRandom.h"

namespace gameserver {

namespace {

constexpr int kPlayerSide = 1, kEnemySide = 2;
// Action kinds ("tp") and target marks.
constexpr int kUnionSkill = 1, kAttack = 2, kSkill = 3, kSkip = 4;
constexpr int kStunned = 1;
// card_skill_type "effect_type".
constexpr int kHealing = 1, kStunning = 3;
constexpr int kPlainPower = 100;  // a normal attack hits with 100 % of the attack
// Lower bound for the duration of a step, applied in seconds().
constexpr double kLeastSeconds = 0.3;

// A fighter with what changes during the stage: its current HP and the number of coming turns it
// loses to a stun.
struct Card {
    BattleFighter fighter;
    int hp = 0;
    int skips = 0;
    bool standing() const { return hp > 0; }
};

// One stage being fought: both sides' cards, the rolls and the actions so far.
class Fight {
public:
    // The stage index counts from 0 for the seed and the enemy lookup, but stage_ holds it from 1
    // for the steps. Anger and the first step number come from the caller, which lets them run on
    // from an earlier stage; HP does not carry over.
    Fight(const GameTables& tables, const BattleEngine& engine, const BattleSides& sides, int stage, uint64_t seed,
          int battleId, int anger, int firstNumber)
        : tables_(tables),
          engine_(engine),
          sides_(sides),
          random_(BattleRandom::mix(seed, stage)),
          battleId_(battleId),
          stage_(stage + 1),
          anger_(std::clamp(anger, 0, BattleEngine::kFullAnger)),
          number_(firstNumber) {
        for (const BattleFighter& fighter : sides.player) cards_.push_back({fighter, fighter.fullHp, 0});
        for (const BattleFighter& fighter : sides.stages[stage].enemies) cards_.push_back({fighter, fighter.fullHp, 0});
    }

    // Plays the stage to its end. The outcome is moved out at the return, so a Fight can be run
    // only once.
    BattleEngine::Outcome run(const std::vector<int>& unionAfter) {
        size_t nextUnion = 0;
        auto unionsDue = [&] {
            // Each entry of unionAfter is the number of steps sent before the union skill is to
            // fire, and the list must be ascending, because a larger entry holds back those behind
            // it. An entry is used up even when anger is short. A fired union is itself a step:
            // with {4, 4} the first raises sent() to 5, so the second is already past and is
            // dropped.
            while (nextUnion < unionAfter.size() && unionAfter[nextUnion] <= sent()) {
                if (unionAfter[nextUnion] == sent() && !over() && anger_ >= BattleEngine::kFullAnger) unionSkill();
                ++nextUnion;
            }
        };
        for (round_ = 1; round_ <= BattleEngine::kMaxRounds && !over(); ++round_) {
            // The order is fixed at the start of the round, so a card felled before its turn is
            // still in it and has to be tested again before acting.
            for (size_t index : turnOrder()) {
                unionsDue();
                if (over()) break;
                if (cards_[index].standing()) act(cards_[index]);
            }
        }
        // Catches a union due right after the last action. It can still fire when the round limit
        // ended the loop with both sides standing.
        unionsDue();
        // Running out of rounds with an enemy still standing counts as not won.
        outcome_.won = standingCount(kEnemySide) == 0 && standingCount(kPlayerSide) > 0;
        outcome_.anger = anger_;
        // Measures the HP missing at the end, so damage that was healed again does not count.
        for (const Card& card : cards_)
            if (card.fighter.side == kPlayerSide) outcome_.playerLoss += card.fighter.fullHp - card.hp;
        return std::move(outcome_);
    }

private:
    int sent() const { return static_cast<int>(outcome_.steps.size()); }
    bool over() const { return standingCount(kPlayerSide) == 0 || standingCount(kEnemySide) == 0; }
    int standingCount(int side) const {
        return static_cast<int>(std::count_if(cards_.begin(), cards_.end(), [side](const Card& card) {
            return card.fighter.side == side && card.standing();
        }));
    }

    // The standing cards of a side, in position order.
    std::vector<Card*> standing(int side) {
        // The pointers lead into cards_, which is filled in the constructor and not resized
        // afterwards.
        std::vector<Card*> found;
        for (Card& card : cards_)
            if (card.fighter.side == side && card.standing()) found.push_back(&card);
        std::sort(found.begin(), found.end(),
                  [](const Card* a, const Card* b) { return a->fighter.position < b->fighter.position; });
        return found;
    }

    std::vector<size_t> turnOrder() const {
        std::vector<size_t> order;
        for (size_t i = 0; i < cards_.size(); ++i)
            if (cards_[i].standing()) order.push_back(i);
        std::sort(order.begin(), order.end(), [this](size_t a, size_t b) {
            const BattleFighter& x = cards_[a].fighter;
            const BattleFighter& y = cards_[b].fighter;
            // Faster cards go first; on equal speed the player's side precedes the enemy's, and
            // within a side the lower position does. Distinct positions within a side leave no
            // ties for std::sort to order arbitrarily.
            if (x.speed != y.speed) return x.speed > y.speed;
            if (x.side != y.side) return x.side < y.side;
            return x.position < y.position;
        });
        return order;
    }

    // Fills in the common fields with neutral values; callers overwrite those that apply. "ang"
    // and "n_n" are left out because they are known only when the step is sent.
    Json::Value action(int kind, const Card& actor, int targetSide) {
        Json::Value data(Json::objectValue);
        data["i"] = battleId_;
        data["tp"] = kind;
        data["sid"] = actor.fighter.side;
        data["po"] = actor.fighter.position;
        data["t_sid"] = targetSide;
        data["op_ang"] = 0;
        data["rd"] = round_;
        data["stage"] = stage_;
        data["ct"] = 0;
        data["bstst"] = 0;
        data["sk_tp"] = 0;
        data["tar_l"] = Json::Value(Json::arrayValue);
        return data;
    }

    // Reads the HP at the time of the call, so it must come after the damage or healing has been
    // applied.
    static Json::Value target(const Card& card, int dam) {
        Json::Value entry(Json::objectValue);
        entry["sid"] = card.fighter.side;
        entry["po"] = card.fighter.position;
        entry["dam"] = dam;
        entry["hp"] = card.hp;
        entry["b_ty"] = 0;
        entry["b_rd"] = 0;
        return entry;
    }

    void send(Json::Value data, const Card& actor, double seconds) {
        const int kind = data["tp"].asInt();
        // Anger grows before it is written, so the step shows the value after the action. Only the
        // player's attacks and skills add to it; skipped turns and enemy actions report it
        // unchanged.
        if (actor.fighter.side == kPlayerSide && (kind == kAttack || kind == kSkill))
            anger_ = std::min(BattleEngine::kFullAnger, anger_ + BattleEngine::kAngerPerAction);
        data["ang"] = anger_;
        data["n_n"] = number_++;
        data["bstst"] = data["tar_l"].size() > 1 ? 1 : 0;
        outcome_.steps.push_back({std::move(data), seconds});
    }

    // Damage to `card`: the hit is avoided (0) or lowers its HP, never below 0.
    int strike(Card& card, int64_t power, bool critical) {
        // The avoid roll comes before any damage, and only an avoided hit returns 0, since a
        // landed one deals at least 1.
        if (random_.chance(card.fighter.avoid)) return 0;
        // Power is attack times a percentage. Attack 200 at 100 gives 20000, so raw is 200; a
        // critical hit makes it 300, and defense 80 takes off half of itself, leaving 260.
        int64_t raw = power / 100;
        if (critical) raw = raw * 3 / 2;
        const int64_t dam = std::max<int64_t>(1, raw - card.fighter.defense / 2);
        const int dealt = static_cast<int>(std::min<int64_t>(dam, card.hp));
        card.hp -= dealt;
        // Returns the full damage and not the HP actually lost: a hit of 260 on a card with 50 HP
        // lowers it by 50 but reports 260.
        return static_cast<int>(std::min<int64_t>(dam, INT32_MAX));
    }

    // Takes one turn: a stunned card spends it on a skip step, otherwise it casts its skill if the
    // roll allows, or else makes a normal attack.
    void act(Card& actor) {
        const int foes = actor.fighter.side == kPlayerSide ? kEnemySide : kPlayerSide;
        if (actor.skips > 0) {
            --actor.skips;
            send(action(kSkip, actor, foes), actor, engine_.seconds(kSkip, 0, 0));
            return;
        }
        const Json::Value* skill = tables_.cardSkill(actor.fighter.skillType, actor.fighter.skillLevel);
        // A skill level without a row of its own falls back to the row of level 1.
        if (skill == nullptr) skill = tables_.cardSkill(actor.fighter.skillType, 1);
        // Passive skills and those with effect type 0 are not cast, and no skill roll is made for
        // them.
        const bool castable = skill != nullptr && GameTables::value(skill, "is_passive") == 0 &&
                              GameTables::value(skill, "effect_type") != 0;
        if (castable && random_.chance(actor.fighter.skillChance)) {
            castSkill(actor, *skill, foes);
            return;
        }
        Json::Value data = action(kAttack, actor, foes);
        const bool critical = random_.chance(actor.fighter.crit);
        // Needs a standing foe, which run() ensures by testing over() just before each turn. The
        // target is the one with the lowest position.
        Card& foe = *standing(foes).front();
        const int dam = strike(foe, static_cast<int64_t>(actor.fighter.attack) * kPlainPower, critical);
        data["ct"] = critical ? 1 : 0;
        data["tar_l"].append(target(foe, dam));
        send(std::move(data), actor, engine_.seconds(kAttack, 0, actor.fighter.attackEffect));
    }

    void castSkill(Card& actor, const Json::Value& skill, int foes) {
        const int effect = GameTables::value(&skill, "effect_type");
        const int count = std::max(1, GameTables::value(&skill, "target_count"));
        // The number of attacks multiplies the power of a single strike, so avoid is rolled and
        // defense subtracted once per target. Attack 120, base value 150 and 2 attacks give 36000,
        // which is 360 before defense. The product is formed in 64 bits.
        const int64_t power = static_cast<int64_t>(actor.fighter.attack) *
                              std::max(0, GameTables::value(&skill, "base_value")) *
                              std::max(1, GameTables::value(&skill, "attack_number"));
        const bool healing = effect == kHealing;
        Json::Value data = action(kSkill, actor, healing ? actor.fighter.side : foes);
        data["sk_tp"] = actor.fighter.skillType;
        std::vector<Card*> targets = standing(healing ? actor.fighter.side : foes);
        if (healing) {
            // The most wounded first.
            std::stable_sort(targets.begin(), targets.end(), [](const Card* a, const Card* b) {
                // Compares the HP shares by cross-multiplying, which avoids division and rounding.
                // For 30 of 100 against 50 of 200 it compares 6000 with 5000, so the second card,
                // at 25 %, comes first. Equal shares keep their position order because the sort is
                // stable.
                return static_cast<int64_t>(a->hp) * b->fighter.fullHp <
                       static_cast<int64_t>(b->hp) * a->fighter.fullHp;
            });
        }
        // Cut only after sorting, so healing keeps the most wounded and an attack keeps the lowest
        // positions.
        if (static_cast<int>(targets.size()) > count) targets.resize(count);
        // One critical roll covers all the targets, while strike() rolls avoid for each; healing
        // makes neither roll.
        const bool critical = !healing && random_.chance(actor.fighter.crit);
        const int buffRow = GameTables::value(&skill, "buff_type");
        // Stun turns: the skill's buff row; a stunning skill without one stuns for a turn.
        int stunRounds = GameTables::value(tables_.find("card_skill_buff_type", "id", buffRow), "sustained_round");
        // A positive duration from the buff row stuns whatever the effect type is; only the
        // one-turn default depends on kStunning.
        if (stunRounds <= 0 && effect == kStunning) stunRounds = 1;
        for (Card* card : targets) {
            if (healing) {
                const int64_t amount = std::max<int64_t>(0, power / 100);
                // Limited to the missing HP, so a card never rises above its full HP; one already
                // full stays on the list with 0.
                const int healed = static_cast<int>(std::min<int64_t>(amount, card->fighter.fullHp - card->hp));
                card->hp += healed;
                data["tar_l"].append(target(*card, healed));
                continue;
            }
            const int dam = strike(*card, power, critical);
            Json::Value entry = target(*card, dam);
            // An avoided hit or a felled card gets no stun. A new stun does not add to a running
            // one: with 2 turns left, a stun of 1 leaves 2.
            if (dam > 0 && card->standing() && stunRounds > 0) {
                card->skips = std::max(card->skips, stunRounds);
                entry["b_ty"] = kStunned;
                entry["b_rd"] = stunRounds;
            }
            data["tar_l"].append(entry);
        }
        data["ct"] = critical ? 1 : 0;
        send(std::move(data), actor, engine_.seconds(kSkill, actor.fighter.skillType, 0));
    }

    // The union skill: the role skill's level value to every standing
    // enemy, or healed on every standing card of the player for a healing
    // skill; no avoid, no crit.
    void unionSkill() {
        // The captain is looked up whether standing or not, so the union skill still has an actor
        // after the captain falls.
        Card* captain = nullptr;
        for (Card& card : cards_)
            if (card.fighter.side == kPlayerSide && card.fighter.position == sides_.captainPosition) captain = &card;
        // Stands in when no player card holds the captain's position; only its position is set,
        // which is why "sid" is written explicitly below.
        Card fallback;
        fallback.fighter.position = sides_.captainPosition;
        const Card& actor = captain != nullptr ? *captain : fallback;
        const Json::Value* skill = tables_.roleSkill(sides_.roleSkill);
        const bool healing = GameTables::value(skill, "effect_type") == kHealing;
        // A flat amount that attack and defense do not affect. Levels below 1 are looked up as 1,
        // and a negative value becomes 0.
        const int amount =
            std::max(0, GameTables::value(tables_.roleSkillLevel(sides_.roleSkill, std::max(1, sides_.roleSkillLevel)),
                                          "add_value"));
        const int side = healing ? kPlayerSide : kEnemySide;
        Json::Value data = action(kUnionSkill, actor, side);
        data["sid"] = kPlayerSide;
        for (Card* card : standing(side)) {
            // The change is limited to the missing or remaining HP. As in strike(), the step
            // reports the full amount for damage, but for healing only what was restored.
            const int change = healing ? std::min(amount, card->fighter.fullHp - card->hp) : std::min(amount, card->hp);
            card->hp += healing ? change : -change;
            data["tar_l"].append(target(*card, healing ? change : amount));
        }
        // The step bypasses send(), so it sets the spent anger, the running number and the
        // multiple-target mark itself. Using number_ here keeps the numbering unbroken across both
        // paths.
        anger_ = 0;
        data["ang"] = 0;
        data["n_n"] = number_++;
        data["bstst"] = data["tar_l"].size() > 1 ? 1 : 0;
        const int effectRow = GameTables::value(skill, "skill_effect_type");
        outcome_.steps.push_back({std::move(data), engine_.seconds(kUnionSkill, 0, effectRow)});
        ++outcome_.unions;
    }

    // References only: the fight lives within one decideStage() call, and the tables, engine and
    // sides must outlast it.
    const GameTables& tables_;
    const BattleEngine& engine_;
    const BattleSides& sides_;
    BattleRandom random_;
    int battleId_, stage_, anger_, number_;
    int round_ = 0;
    std::vector<Card> cards_;
    BattleEngine::Outcome outcome_;
};

}  // namespace

BattleEngine::Outcome BattleEngine::decideStage(int stage, uint64_t seed, int battleId, int anger,
                                                const std::vector<int>& unionAfter, int firstNumber) const {
    // A stage outside the list or a side without player cards gives a default Outcome, which also
    // keeps the constructor from indexing past the stages.
    if (stage < 0 || stage >= static_cast<int>(sides_.stages.size()) || sides_.player.empty()) return Outcome();
    return Fight(tables_, *this, sides_, stage, seed, battleId, anger, firstNumber).run(unionAfter);
}

// Skills find their effect row by skill type, attacks and union skills by row id, and a skipped
// turn looks none up.
double BattleEngine::seconds(int kind, int skillType, int effectRow) const {
    const Json::Value* row = nullptr;
    if (kind == kSkill)
        row = tables_.find("skill_effect_type", "skill_type", skillType);
    else if (kind != kSkip)
        row = tables_.find("skill_effect_type", "id", effectRow);
    const int ms = std::max(0, GameTables::value(row, "song_act_time")) +
                   std::max(0, GameTables::value(row, "fly_act_time")) +
                   std::max(0, GameTables::value(row, "hit_act_time"));
    // Times of 400, 200 and 300 ms give 0.9 s; a total of 150 ms is raised to 0.3 s.
    return std::max(kLeastSeconds, ms / 1000.0);
}

}  // namespace gameserver
