// The battle's card field on the packaged layouts and sample tables, on the
// manual clock: where each side's cards stand once its entrance has
// ended, and how one action plays out in its four steps (wind-up,
// projectiles, impact, damage), each after its skill-effect row's time,
// with the stuns, deaths and numbers of its targets, and actions whose
// actor or targets are not on the field.
#include <algorithm>
#include <functional>
#include <string>
#include <vector>

#include "GameData/BattleConfig.h"
#include "GameData/CoreData.h"
#include "NotificationNames.h"
#include "PoCpp/role_detail_pObject.h"
#include "UIEffectLand.h"
#include "WarScene/AttackBattleObject.h"
#include "WarScene/BattleCard.h"
#include "WarScene/BattleEffect.h"
#include "WarScene/BattlePushData.h"
#include "WarScene/BattlefeildCardLayer.h"
#include "WarScene/DamageLayer.h"
#include "WarScene/DefenderBattleObject.h"
#include "WarScene/FlyEffectManage.h"
#include "WarScene/NewSkillBeginLayer.h"
#include "WarScene/SkillNameLabel.h"
#include "engine/base/Integer.h"
#include "engine/layout/Timelines.h"
#include "engine/scene/Label.h"
#include "engine/scene/Layer.h"
#include "support/PackagedAssetsTest.h"

namespace {

constexpr double kFrame = 1.0 / 60;
constexpr double kSlack = kFrame + 1e-6;

// Stage 10412 of the sample tables stands on formation template 2, whose
// position 1 is the boss's. The player's cards: 10013 attacks with effect
// row 1 (no projectile, a 0.2 s impact), 10023 with row 2 (a 0.3 s arrow,
// then a 0.1 s impact).
constexpr int kBossStage = 10412;
constexpr int kBossTemplate = 2;
const char* const kBattle = R"({"tp": 2,
    "ar": {"tp": 1, "s_c": [[{"tp": 10013, "po": 0, "hp": 600}, {"tp": 10023, "po": 1, "hp": 600},
                             {"tp": 10014, "po": 3, "hp": 1200}]]},
    "dr": {"tp": 2, "sg_i": 10412, "s_c": [[{"tp": 50005, "po": 4, "hp": 100}],
                                          [{"tp": 50001, "po": 0, "hp": 300}, {"tp": 50002, "po": 1, "hp": 900},
                                           {"tp": 50003, "po": 2, "hp": 300}, {"tp": 50001, "po": 3, "hp": 300}]]}})";

// An action as the server pushes it; `targets` is the "tar_l" list.
std::string action(int kind, int side, int position, const std::string& targets, const std::string& more = "") {
    return "{\"n_n\": 7, \"tp\": " + std::to_string(kind) + ", \"sid\": " + std::to_string(side) +
           ", \"po\": " + std::to_string(position) + ", \"t_sid\": " + std::to_string(side == 1 ? 2 : 1) +
           ", \"tar_l\": " + targets + more + "}";
}
std::string target(int position, int hp, int dam = 10, const std::string& more = "") {
    return "{\"po\": " + std::to_string(position) + ", \"hp\": " + std::to_string(hp) +
           ", \"dam\": " + std::to_string(dam) + more + "}";
}
constexpr int kNormalAttack = 2;

}  // namespace

class BattlefeildCardLayerTest : public PackagedAssetsTest {
protected:
    void SetUp() override {
        PackagedAssetsTest::SetUp();
        scene_ = lumen::Layer::create();
        putOnStage(scene_);
        field_ = BattlefeildCardLayer::create();
        putOnStage(field_, scene_);
    }

    // Both sides of the description take the field; with `entered`, both
    // entrances have ended.
    void deploy(const std::string& description = kBattle, bool entered = true) {
        attack_ = AttackBattleObject::createWithJson(description);
        defender_ = DefenderBattleObject::createWithJson(description);
        field_->deployment_team(attack_.get(), defender_.get(), 0.1f);
        if (entered) {
            endEntrance(BattlefeildCardLayer::kPlayerEntrance);
            endEntrance(BattlefeildCardLayer::kEnemyEntrance);
        }
    }
    std::vector<UIEffectLand*> entrances() const {
        std::vector<UIEffectLand*> found;
        for (lumen::Node* child : field_->children()) {
            if (auto* effect = dynamic_cast<UIEffectLand*>(child)) found.push_back(effect);
        }
        return found;
    }
    void endEntrance(int type) {
        for (UIEffectLand* effect : entrances()) {
            if (effect->get_type() == type) effect->getAnimationManager()->finishRunning();
        }
    }
    BattleCard* card(EM_BATTLE_SIDE side, int position) const { return field_->get_action_sid(side, position); }
    // The card is idle, with nothing playing.
    static void quiet(BattleCard* card) { card->getAnimationManager()->stop(); }
    static std::string running(BattleCard* card) { return card->getAnimationManager()->running(); }

    void play(const std::string& json) {
        BattlePushData* push = BattlePushData::createWithJson(json);
        ASSERT_NE(push, nullptr);
        field_->show_card_action(push);
    }
    double now() { return engine().elapsedMicros() / 1e6; }
    // Steps frames until `seen` holds; the seconds that took (-1 when it
    // did not within `limit`).
    double secondsUntil(const std::function<bool()>& seen, double limit = 3) {
        const double start = now();
        while (!seen()) {
            if (now() - start > limit) return -1;
            stepFrames(1);
        }
        return now() - start;
    }
    // Steps frames until a number appears that was not shown before; that
    // number (null after `limit` seconds), and in `took` the seconds it took.
    lumen::Node* nextNumber(double* took = nullptr, double limit = 3) {
        // Kept, so that a new number cannot be made at the address of one
        // that ends meanwhile.
        std::vector<lumen::RefPtr<lumen::Node>> before;
        for (lumen::Node* number : field_->get_damage_layer()->children()) before.emplace_back(number);
        lumen::Node* found = nullptr;
        const double seconds = secondsUntil(
            [&] {
                for (lumen::Node* number : field_->get_damage_layer()->children()) {
                    const bool old =
                        std::any_of(before.begin(), before.end(),
                                    [number](const lumen::RefPtr<lumen::Node>& kept) { return kept.get() == number; });
                    if (!old) found = number;
                }
                return found != nullptr;
            },
            limit);
        if (took != nullptr) *took = seconds;
        return found;
    }
    // The sign (or critical mark) a number starts with.
    static std::string signOf(lumen::Node* number) {
        auto* first = findFirst<lumen::Sprite>(number);
        return first != nullptr ? first->imageName() : "(no sprite)";
    }
    // How high the scene rose within the next `seconds`.
    double highestRise(double seconds) {
        double highest = 0;
        secondsUntil(
            [&] {
                highest = std::max(highest, static_cast<double>(scene_->position().y));
                return false;
            },
            seconds);
        return highest;
    }
    template <class T>
    std::vector<T*> onField() const {
        std::vector<T*> found;
        for (lumen::Node* child : field_->children()) {
            if (auto* hit = dynamic_cast<T*>(child)) found.push_back(hit);
        }
        return found;
    }

    lumen::Layer* scene_ = nullptr;
    BattlefeildCardLayer* field_ = nullptr;
    lumen::RefPtr<AttackBattleObject> attack_;
    lumen::RefPtr<DefenderBattleObject> defender_;
};

// ---- deployment

TEST_F(BattlefeildCardLayerTest, EachSideStandsAtItsFormationPlacesOnceItsEntranceHasEnded) {
    deploy(kBattle, false);
    EXPECT_EQ(field_->get_attack_object(), attack_.get());
    EXPECT_EQ(field_->get_def_object(), defender_.get());
    EXPECT_EQ(field_->get_monster_template_id(), kBossTemplate);
    ASSERT_NE(field_->get_damage_layer(), nullptr);
    EXPECT_EQ(field_->get_damage_layer()->z(), BattlefeildCardLayer::kDamageZ);
    BattleConfig* config = BattleConfig::shareConfig();
    const std::vector<UIEffectLand*> shown = entrances();
    ASSERT_EQ(shown.size(), 2u);
    EXPECT_EQ(shown[0]->get_type(), BattlefeildCardLayer::kPlayerEntrance);
    EXPECT_EQ(shown[0]->position(), config->load_template_role_card_type(1));
    EXPECT_EQ(shown[1]->get_type(), BattlefeildCardLayer::kEnemyEntrance);
    EXPECT_EQ(shown[1]->position(), config->load_template_monster_type(kBossTemplate, 1));
    EXPECT_TRUE(onField<BattleCard>().empty());

    // The enemy's entrance ends first: only the enemy is there.
    endEntrance(BattlefeildCardLayer::kEnemyEntrance);
    EXPECT_EQ(onField<BattleCard>().size(), 4u);
    EXPECT_EQ(card(EM_BATTLE_SIDE_PLAYER, 0), nullptr);
    endEntrance(BattlefeildCardLayer::kPlayerEntrance);
    EXPECT_EQ(onField<BattleCard>().size(), 7u);
    EXPECT_TRUE(entrances().empty());

    struct Case {
        EM_BATTLE_SIDE side;
        int position;
        int tag;
        float scale;
        int z;
        lumen::Point at;
        E_CardSide cardSide;
        int hp;
    };
    const float normal = BattlefeildCardLayer::kCardScale;
    const std::vector<Case> cases = {
        {EM_BATTLE_SIDE_PLAYER, 0, 1000, normal, 0, config->load_template_role_card_type(0), E_CARD_SIDE_PLAYER, 600},
        {EM_BATTLE_SIDE_PLAYER, 3, 1003, normal, 0, config->load_template_role_card_type(3), E_CARD_SIDE_PLAYER, 1200},
        // The last stage's team, not the first's.
        {EM_BATTLE_SIDE_ENEMY, 0, 2000, normal, 1, config->load_template_monster_type(kBossTemplate, 0),
         E_CARD_SIDE_ENEMY, 300},
        {EM_BATTLE_SIDE_ENEMY, 1, 2001, BattlefeildCardLayer::kBossScale, 1,
         config->load_template_monster_type(kBossTemplate, 1), E_CARD_SIDE_ENEMY, 900},
        {EM_BATTLE_SIDE_ENEMY, 2, 2002, normal, 1, config->load_template_monster_type(kBossTemplate, 2),
         E_CARD_SIDE_ENEMY, 300},
        // Behind the three in front.
        {EM_BATTLE_SIDE_ENEMY, 3, 2003, normal, 0, config->load_template_monster_type(kBossTemplate, 3),
         E_CARD_SIDE_ENEMY, 300},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.tag);
        BattleCard* placed = card(c.side, c.position);
        ASSERT_NE(placed, nullptr);
        EXPECT_EQ(placed->tag(), c.tag);
        EXPECT_FLOAT_EQ(placed->scaleX(), c.scale);
        EXPECT_EQ(placed->z(), c.z);
        EXPECT_EQ(placed->position(), c.at);
        EXPECT_EQ(placed->getCardType(), c.cardSide);
        // Filled from its record when it entered.
        EXPECT_EQ(placed->get_target_max_hp(), c.hp);
    }
    EXPECT_EQ(card(EM_BATTLE_SIDE_ENEMY, 4), nullptr);
    // The cards are read from the table of their team's kind.
    EXPECT_EQ(imageOf(card(EM_BATTLE_SIDE_PLAYER, 0), "role_sprite"), "card_10013.png");
    EXPECT_EQ(imageOf(card(EM_BATTLE_SIDE_ENEMY, 0), "role_sprite"), "monster_50001.png");
}

TEST_F(BattlefeildCardLayerTest, TheEntrancesPlayOnTheClockAndClearingEmptiesTheField) {
    deploy(kBattle, false);
    ASSERT_GT(secondsUntil([&] { return onField<BattleCard>().size() == 7u; }), 0);
    field_->clear_node();
    EXPECT_TRUE(field_->children().empty());
    // What the cards take to enter: the larger team, 4 cards, 0.5 s apart.
    EXPECT_FLOAT_EQ(field_->deployment_team(attack_.get(), defender_.get(), 0.5f), 2.0f);
    // At least a tenth of a second.
    EXPECT_FLOAT_EQ(field_->deployment_team(attack_.get(), defender_.get(), 0), 0.1f);
    field_->clear_node();
    EXPECT_EQ(field_->get_damage_layer(), nullptr);
    // The next stage deploys again.
    deploy();
    EXPECT_EQ(onField<BattleCard>().size(), 7u);
    EXPECT_NE(field_->get_damage_layer(), nullptr);
}

TEST_F(BattlefeildCardLayerTest, ADefenderWithoutEnemiesOrStageRowDeploysNoEnemiesOnTemplateOne) {
    deploy(R"({"ar": {"tp": 1, "s_c": [[{"tp": 10013, "po": 0, "hp": 600}]]}, "dr": {"tp": 2, "sg_i": 999}})");
    EXPECT_EQ(field_->get_monster_template_id(), 1);
    EXPECT_EQ(onField<BattleCard>().size(), 1u);
    deploy(R"({"ar": {"tp": 1, "s_c": [[]]}, "dr": {"tp": 2, "sg_i": 10412, "s_c": []}})");
    EXPECT_EQ(onField<BattleCard>().size(), 1u);
}

TEST_F(BattlefeildCardLayerTest, AWindUpStartedDuringAnEntranceEndsWithThatEntrance) {
    deploy(kBattle, false);
    endEntrance(BattlefeildCardLayer::kEnemyEntrance);
    // An enemy's card skill: its wind-up plays while the player's side is
    // still entering.
    play(action(3, 2, 0, "[" + target(0, 500) + "]", R"(, "sk_tp": 11)"));
    ASSERT_EQ(onField<NewSkillBeginLayer>().size(), 1u);
    endEntrance(BattlefeildCardLayer::kPlayerEntrance);
    EXPECT_TRUE(onField<NewSkillBeginLayer>().empty());
}

// ---- one action

TEST_F(BattlefeildCardLayerTest, NothingPlaysForAnActionOfKindNothing) {
    deploy();
    BattleCard* actor = card(EM_BATTLE_SIDE_PLAYER, 0);
    BattleCard* enemy = card(EM_BATTLE_SIDE_ENEMY, 0);
    quiet(actor);
    const size_t children = field_->children().size();
    play(action(0, 1, 0, "[" + target(0, 10) + "]"));
    stepFrames(120);
    EXPECT_EQ(running(actor), "");
    EXPECT_EQ(enemy->get_target_max_hp(), 300);
    EXPECT_EQ(field_->children().size(), children);
    EXPECT_TRUE(field_->get_damage_layer()->children().empty());
    // Its start is noted all the same.
    EXPECT_NE(field_->gettest_list()->get<lumen::Integer>("start_1"), nullptr);
}

TEST_F(BattlefeildCardLayerTest, AStunnedCardsTurnOnlyCountsItsStunDown) {
    deploy();
    BattleCard* enemy = card(EM_BATTLE_SIDE_ENEMY, 0);
    // Stunned for two turns by a hit.
    play(action(kNormalAttack, 1, 0, "[" + target(0, 250, 50, R"(, "b_ty": 1, "b_rd": 2)") + "]"));
    ASSERT_GT(secondsUntil([&] { return running(enemy) == "6"; }), 0);
    finishTimelines(field_);
    // Everything of that hit has gone.
    stepFrames(150);
    const size_t children = field_->children().size();

    play(action(4, 2, 0, "[" + target(0, 1) + "]"));
    EXPECT_EQ(enemy->get_skip_count(), 1);
    EXPECT_EQ(findMember(enemy, "role_sprite")->color(), BattleCard::kStunnedColor);
    EXPECT_EQ(nextNumber(nullptr, 2), nullptr);
    EXPECT_EQ(enemy->get_target_max_hp(), 250);
    EXPECT_EQ(field_->children().size(), children);

    quiet(enemy);
    play(action(4, 2, 0, "[]"));
    EXPECT_EQ(enemy->get_skip_count(), 0);
    EXPECT_EQ(findMember(enemy, "role_sprite")->color(), BattleCard::kFreeColor);
    EXPECT_EQ(running(enemy), "3");
}

TEST_F(BattlefeildCardLayerTest, EachStepWaitsItsRowsTime) {
    struct Case {
        const char* name;
        std::string action;
        double fly;     // when the projectiles leave (-1: none)
        double hit;     // when the impact shows
        double damage;  // when the targets are hit
    };
    const std::vector<Case> cases = {
        // Row 1: no wind-up, no projectile, 0.2 s of impact.
        {"attack effect 1", action(kNormalAttack, 1, 0, "[" + target(0, 250) + "]"), -1, 0, 0.2},
        // Row 2: a 0.3 s arrow, then 0.1 s of impact.
        {"attack effect 2", action(kNormalAttack, 1, 1, "[" + target(0, 250) + "]"), 0, 0.3, 0.4},
        // Row 111: 0.5 s of wind-up, 0.4 s of flight, 0.3 s of impact.
        {"card skill 11", action(3, 1, 0, "[" + target(0, 250) + "]", R"(, "sk_tp": 11)"), 0.5, 0.9, 1.2},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        deploy();
        BattleCard* enemy = card(EM_BATTLE_SIDE_ENEMY, 0);
        quiet(enemy);
        const size_t effects = onField<BattleEffect>().size();
        const double start = now();
        play(c.action);
        double flew = -1, hit = -1, damaged = -1;
        secondsUntil([&] {
            if (flew < 0 && !onField<FlyEffectManage>().empty()) flew = now() - start;
            if (hit < 0 && onField<BattleEffect>().size() > effects) hit = now() - start;
            if (damaged < 0 && enemy->get_target_max_hp() == 250) damaged = now() - start;
            return damaged >= 0;
        });
        EXPECT_NEAR(flew, c.fly, c.fly < 0 ? 0 : kSlack);
        EXPECT_NEAR(hit, c.hit, kSlack);
        EXPECT_NEAR(damaged, c.damage, kSlack);
        EXPECT_EQ(running(enemy), "7");
        field_->clear_node();
    }
}

TEST_F(BattlefeildCardLayerTest, ANormalAttackOfACardWithoutAttackEffectUsesRowOne) {
    deploy();
    // Card 10023 attacks with row 2; made to name none, it attacks with row 1.
    card(EM_BATTLE_SIDE_PLAYER, 1)->get_target_object()->get_for_card_config()->setcard_type_common_attack_effect(0);
    BattleCard* enemy = card(EM_BATTLE_SIDE_ENEMY, 0);
    play(action(kNormalAttack, 1, 1, "[" + target(0, 250) + "]"));
    EXPECT_TRUE(onField<FlyEffectManage>().empty());
    EXPECT_EQ(onField<BattleEffect>().size(), 1u);
    EXPECT_NEAR(secondsUntil([&] { return enemy->get_target_max_hp() == 250; }), 0.2, kSlack);
}

TEST_F(BattlefeildCardLayerTest, ACardSkillShowsItsNameWindsUpShakesTheSceneAndFliesToEachTarget) {
    deploy();
    BattleCard* actor = card(EM_BATTLE_SIDE_PLAYER, 0);
    play(action(3, 1, 0, "[" + target(0, 250) + ", " + target(2, 100) + ", " + target(4, 1) + "]", R"(, "sk_tp": 11)"));
    EXPECT_EQ(running(actor), "5");
    std::vector<SkillNameLabel*> names = onField<SkillNameLabel>();
    ASSERT_EQ(names.size(), 1u);
    EXPECT_EQ(names[0]->position(), actor->position() + lumen::Point(0, 20));
    EXPECT_EQ(names[0]->z(), BattlefeildCardLayer::kSkillNameZ);
    // The name of skill 11, from the string table.
    auto* text = findFirst<lumen::Label>(names[0]);
    ASSERT_NE(text, nullptr);
    EXPECT_EQ(text->getString(), "\u70c8\u7130\u65a9");
    std::vector<NewSkillBeginLayer*> windUps = onField<NewSkillBeginLayer>();
    ASSERT_EQ(windUps.size(), 1u);
    EXPECT_EQ(windUps[0]->z(), BattlefeildCardLayer::kEffectZ);
    EXPECT_EQ(windUps[0]->get_ccbi_name(), "song_skill_11");
    // Row 111 winds up without dimming the field.
    EXPECT_FALSE(windUps[0]->get_color_layer()->visible());

    advance(0.5 + kFrame);
    // One projectile per target on the field: position 4 has no card.
    std::vector<FlyEffectManage*> flying = onField<FlyEffectManage>();
    ASSERT_EQ(flying.size(), 2u);
    EXPECT_EQ(flying[0]->z(), BattlefeildCardLayer::kEffectZ);
    EXPECT_EQ(flying[1]->get_destination_point(), card(EM_BATTLE_SIDE_ENEMY, 2)->position());
    EXPECT_FLOAT_EQ(flying[1]->get_time(), 0.4f);

    EXPECT_EQ(scene_->position(), lumen::Point(0, 0));
    advance(0.4);
    const double highest = highestRise(0.3);
    EXPECT_GT(highest, 0);
    EXPECT_LE(highest, BattlefeildCardLayer::kShakeRise + 1e-3);
    EXPECT_EQ(scene_->position(), lumen::Point(0, 0));
}

TEST_F(BattlefeildCardLayerTest, ANormalAttackDoesNotShakeTheScene) {
    deploy();
    play(action(kNormalAttack, 1, 0, "[" + target(0, 250) + "]"));
    const double highest = highestRise(0.5);
    EXPECT_EQ(highest, 0);
}

TEST_F(BattlefeildCardLayerTest, TheImpactStandsWhereTheActionsPlacementSays) {
    deploy();
    BattleConfig* config = BattleConfig::shareConfig();
    const std::string one = "[" + target(2, 250) + "]";
    const std::string two = "[" + target(2, 250) + ", " + target(0, 250) + "]";
    auto enemyPoint = [&](int n) { return config->load_template_monster_type(kBossTemplate, n); };
    auto playerPoint = [&](int n) { return config->load_template_role_card_type(n); };
    struct Case {
        const char* name;
        int side;
        std::string targets;
        int placement;
        lumen::Point at;
    };
    const std::vector<Case> cases = {
        {"0, one target: at the target", 1, one, 0, enemyPoint(2)},
        {"0, two targets: point 0", 1, two, 0, enemyPoint(0)},
        {"1", 1, two, 1, enemyPoint(1)},
        {"2", 1, two, 2, enemyPoint(4)},
        {"3 on the enemy's side: up", 1, two, 3, enemyPoint(0) + lumen::Point(0, 50)},
        {"3 on the player's side: down", 2, two, 3, playerPoint(0) + lumen::Point(0, -50)},
        {"4", 1, two, 4, enemyPoint(1) + lumen::Point(0, 50)},
        {"5", 2, two, 5, playerPoint(2) + lumen::Point(0, -50)},
        {"6", 1, two, 6, enemyPoint(1) + lumen::Point(0, 50)},
        {"7", 1, two, 7, enemyPoint(0)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const size_t before = onField<BattleEffect>().size();
        play(action(kNormalAttack, c.side, 0, c.targets, ", \"bstst\": " + std::to_string(c.placement)));
        std::vector<BattleEffect*> effects = onField<BattleEffect>();
        ASSERT_EQ(effects.size(), before + 1);
        EXPECT_EQ(effects.back()->position(), c.at);
        EXPECT_EQ(effects.back()->z(), BattlefeildCardLayer::kHitZ);
    }
}

TEST_F(BattlefeildCardLayerTest, TheTutorialsRoleSkillIsTheFirstWhateverThePlayersOwn) {
    // The player's own role skill heals (row 2).
    CoreData::shareCoreData()->set_my_role_detail(role_detail_pObject::createFromJson(R"({"2": 2})"));
    deploy();
    const std::string roleSkill = action(1, 1, 0, "[" + target(0, 250, 40) + "]");
    struct Case {
        bool tutorial;
        bool healing;
    };
    for (const Case& c : {Case{false, true}, Case{true, false}}) {
        SCOPED_TRACE(c.tutorial ? "tutorial" : "own skill");
        field_->set_tutorial(c.tutorial);
        play(roleSkill);
        // Both rows wind up with the dimmer for 0.8 s, then 0.4 s of impact.
        std::vector<NewSkillBeginLayer*> windUps = onField<NewSkillBeginLayer>();
        ASSERT_FALSE(windUps.empty());
        EXPECT_TRUE(windUps.back()->get_color_layer()->visible());
        double took = -1;
        lumen::Node* number = nextNumber(&took);
        EXPECT_NEAR(took, 1.2, kSlack);
        EXPECT_EQ(signOf(number), c.healing ? "jia.png" : "jian.png");
    }
}

TEST_F(BattlefeildCardLayerTest, EachActionsStartIsNotedUnderTheCountOfImpactsPlayed) {
    deploy();
    play(action(kNormalAttack, 1, 0, "[" + target(0, 250) + "]"));
    auto* first = field_->gettest_list()->get<lumen::Integer>("start_1");
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(first->value(), engine().elapsedMicros() / 1000);
    // The impact ends: one more played.
    ASSERT_GT(secondsUntil([&] { return onField<BattleEffect>().empty(); }), 0);
    EXPECT_EQ(field_->get_hit_count(), 2);
    play(action(kNormalAttack, 1, 0, "[" + target(0, 200) + "]"));
    auto* second = field_->gettest_list()->get<lumen::Integer>("start_2");
    ASSERT_NE(second, nullptr);
    EXPECT_GT(second->value(), first->value());

    // Off the stage, the field hears no more ends.
    lumen::RefPtr<BattlefeildCardLayer> kept(field_);
    field_->detach(false);
    lumen::Engine::current()->notifications().post(BATTLEEFFECT_PLAY_OVER_NOTIFICATION);
    EXPECT_EQ(field_->get_hit_count(), 2);
}

// ---- damage

TEST_F(BattlefeildCardLayerTest, ACardHitToNoHpDiesAndLeavesTheField) {
    deploy();
    BattleCard* enemy = card(EM_BATTLE_SIDE_ENEMY, 2);
    play(action(kNormalAttack, 1, 0, "[" + target(2, 0, 300) + "]"));
    ASSERT_GT(secondsUntil([&] { return running(enemy) == "7"; }), 0);
    ASSERT_GT(secondsUntil([&] { return running(enemy) == "9"; }), 0);
    ASSERT_GT(secondsUntil([&] { return card(EM_BATTLE_SIDE_ENEMY, 2) == nullptr; }), 0);
    EXPECT_EQ(onField<BattleCard>().size(), 6u);
}

TEST_F(BattlefeildCardLayerTest, TheNumbersShowHealingCriticalAndPlainDamage) {
    deploy();
    struct Case {
        const char* name;
        std::string action;
        std::string sign;
    };
    const std::vector<Case> cases = {
        {"plain", action(kNormalAttack, 1, 0, "[" + target(0, 250, 50) + "]"), "jian.png"},
        {"critical", action(kNormalAttack, 1, 0, "[" + target(0, 200, 50) + "]", R"(, "ct": 1)"), "Critical.png"},
        // Skill 32 heals, critical or not.
        {"healing", action(3, 2, 1, "[" + target(1, 900, 30) + "]", R"(, "sk_tp": 32, "ct": 1)"), "jia.png"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        play(c.action);
        EXPECT_EQ(signOf(nextNumber()), c.sign);
    }
}

TEST_F(BattlefeildCardLayerTest, AMissingTargetIsLoggedAndTheOthersArePlayed) {
    deploy();
    BattleCard* first = card(EM_BATTLE_SIDE_ENEMY, 0);
    BattleCard* third = card(EM_BATTLE_SIDE_ENEMY, 2);
    play(action(kNormalAttack, 1, 0, "[" + target(0, 250) + ", " + target(5, 1) + ", " + target(2, 100) + "]"));
    ASSERT_GT(secondsUntil([&] { return third->get_target_max_hp() == 100; }), 0);
    EXPECT_EQ(first->get_target_max_hp(), 250);
    EXPECT_TRUE(log_.contains("new_play_card_damge push_ty=2, n_n=7, target not found"));
    EXPECT_EQ(field_->get_damage_layer()->children().size(), 2u);
}

// ---- robustness

TEST_F(BattlefeildCardLayerTest, AnActionWhoseActorIsGoneStillHitsItsTargets) {
    deploy();
    BattleCard* enemy = card(EM_BATTLE_SIDE_ENEMY, 0);
    struct Case {
        const char* name;
        std::string action;
    };
    const std::vector<Case> cases = {
        // A position without a card.
        {"normal attack", action(kNormalAttack, 1, 5, "[" + target(0, 250) + "]")},
        {"card skill", action(3, 1, 5, "[" + target(0, 200) + "]", R"(, "sk_tp": 11)")},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        log_.clear();
        play(c.action);
        EXPECT_TRUE(log_.contains("new_play_card_song push_ty="));
        EXPECT_TRUE(onField<NewSkillBeginLayer>().empty());
        EXPECT_TRUE(onField<SkillNameLabel>().empty());
        ASSERT_NE(nextNumber(), nullptr);
        EXPECT_TRUE(onField<FlyEffectManage>().empty());
        EXPECT_TRUE(log_.contains("new_play_card_hit push_ty="));
        EXPECT_EQ(running(enemy), "7");
        finishTimelines(field_);
    }
}

TEST_F(BattlefeildCardLayerTest, AnActorThatFellDuringItsOwnStepsIsSkipped) {
    deploy();
    BattleCard* actor = card(EM_BATTLE_SIDE_PLAYER, 1);
    BattleCard* enemy = card(EM_BATTLE_SIDE_ENEMY, 0);
    // Its arrow is on the way when it falls.
    play(action(kNormalAttack, 1, 1, "[" + target(0, 250) + "]"));
    EXPECT_EQ(onField<FlyEffectManage>().size(), 1u);
    actor->detach(true);
    // Its impact, without its own row, is row 1's: 0.2 s (not row 2's 0.1 s).
    EXPECT_NEAR(secondsUntil([&] { return enemy->get_target_max_hp() == 250; }), 0.5, kSlack);
    EXPECT_TRUE(log_.contains("new_play_card_hit push_ty=2, n_n=7, actor not found"));
}
