/*
 * Fields the cards of both sides and plays one battle action as a chain of steps. Deployment first
 * plays an entrance effect for each side, and the end of that effect places the side's cards. An
 * action then goes through wind-up, flight, hit and damage, each step waiting the time its effect
 * row gives before calling the next. The steps share no card pointers: every one finds its cards
 * again by tag, which is the position plus a base for the side. clear_node empties the field
 * before another stage is deployed.
 */
#include "WarScene/BattlefeildCardLayer.h"

#include <algorithm>
#include <cstdio>

#include "GameData/BattleConfig.h"
#include "GameData/CardConfig.h"
#include "GameData/CoreData.h"
#include "GameData/LoadConfig.h"
#include "GameData/StringConfig.h"
#include "NotificationNames.h"
#include "PoCpp/role_detail_pObject.h"
#include "UIEffectLand.h"
#include "Util/ValueUtil.h"
#include "WarScene/BattleCard.h"
#include "WarScene/BattleEffect.h"
#include "WarScene/BattlePushTargetData.h"
#include "WarScene/DamageLayer.h"
#include "WarScene/FlyEffectManage.h"
#include "WarScene/NewSkillBeginLayer.h"
#include "WarScene/SkillNameLabel.h"
#include "WarScene/WarTargetObject.h"
#include "engine/actions/ActionEase.h"
#include "engine/actions/CallFunc.h"
#include "engine/actions/DelayTime.h"
#include "engine/actions/MoveTo.h"
#include "engine/actions/Sequence.h"
#include "engine/base/Integer.h"
#include "engine/base/RefGuard.h"
#include "engine/core/Engine.h"
#include "engine/platform/Log.h"

namespace {

// The name a skill-effect row gives for "no layout".
constexpr const char* kNoLayout = "null";
// The effect row of a normal attack whose card names none.
constexpr int kDefaultAttackEffect = 1;
// The role-skill row of the tutorial battle.
constexpr int kTutorialRoleSkill = 1;
// "effect_type" of a skill that heals.
constexpr int kHealingSkill = 1;

// Effect rows give their times in milliseconds, while the actions take seconds: 350 becomes 0.35.
float seconds(int millis) { return static_cast<float>(millis) / 1000.0f; }

// An effect row can leave a layout out in two ways, with an empty name or with the word "null",
// and both must skip the effect.
bool names(const std::string& layout) { return !layout.empty() && layout != kNoLayout; }

// Any number other than the enemy's counts as the player's side.
EM_BATTLE_SIDE sideOf(int sid) { return sid == EM_BATTLE_SIDE_ENEMY ? EM_BATTLE_SIDE_ENEMY : EM_BATTLE_SIDE_PLAYER; }

}  // namespace

BattlefeildCardLayer::~BattlefeildCardLayer() = default;

bool BattlefeildCardLayer::init() {
    if (!lumen::Layer::init()) return false;
    test_list_ = lumen::Dictionary::create();
    action_list_ = lumen::Array::create();
    return true;
}

void BattlefeildCardLayer::onEnter() {
    lumen::Layer::onEnter();
    lumen::NotificationCenter& center = lumen::Engine::current()->notifications();
    // The three observers are paired with the removals in onExit; one added here must be removed
    // there too, or the centre would keep a target that has left the stage.
    center.addObserver(this, notification_selector(BattlefeildCardLayer::end_uieffectland),
                       UIEFFECTLAND_END_NOTIFICATION);
    center.addObserver(this, notification_selector(BattlefeildCardLayer::hit_play_over_callback),
                       BATTLEEFFECT_PLAY_OVER_NOTIFICATION);
    center.addObserver(this, notification_selector(BattlefeildCardLayer::CardDie), Card_Die_Post);
}

void BattlefeildCardLayer::onExit() {
    lumen::NotificationCenter& center = lumen::Engine::current()->notifications();
    center.removeObserver(this, UIEFFECTLAND_END_NOTIFICATION);
    center.removeObserver(this, BATTLEEFFECT_PLAY_OVER_NOTIFICATION);
    center.removeObserver(this, Card_Die_Post);
    lumen::Layer::onExit();
}

// ---- deployment

float BattlefeildCardLayer::deployment_team(AttackBattleObject* attack, DefenderBattleObject* defender,
                                            float interval) {
    // The damage layer is made anew for each deployment, since clear_node removes it with the
    // other children. Without it the numbers are not drawn, but hit points still fall.
    damage_layer_ = DamageLayer::create();
    if (damage_layer_) addChild(damage_layer_.get(), kDamageZ);
    ent_interval_ = interval;
    load_role_card_team(attack);
    load_monter_card_team(defender);
    size_t largest = attack != nullptr ? attack->get_battle_teams()->count() : 0;
    if (defender != nullptr) {
        if (auto* team = lumen::as<lumen::Array>(defender->get_battle_stage_team()->last()))
            largest = std::max(largest, team->count());
    }
    // The result grows with the larger side: 6 attackers against 4 defenders at an interval of 0.1
    // give 0.6 seconds. With no cards at all it is still 0.1, so the caller never gets a zero
    // wait.
    return std::max(0.1f, interval * static_cast<float>(largest));
}

void BattlefeildCardLayer::load_role_card_team(AttackBattleObject* attack) {
    // The record is kept because the cards are built later, when the entrance effect reports its
    // end.
    attack_ = attack;
    addEntrance(kPlayerEntrance, get_template_point_type(EM_BATTLE_SIDE_PLAYER, 1));
}

void BattlefeildCardLayer::load_monter_card_team(DefenderBattleObject* defender) {
    defender_ = defender;
    // The template must be set before addEntrance is called, because get_template_point_type reads
    // it for enemy positions. Without a defender, template 1 is used.
    monster_template_id_ = defender != nullptr ? defender->get_battle_npc_stage_template_type() : 1;
    addEntrance(kEnemyEntrance, get_template_point_type(EM_BATTLE_SIDE_ENEMY, 1));
}

void BattlefeildCardLayer::addEntrance(int type, lumen::Point at) {
    UIEffectLand* entrance = UIEffectLand::createCCBNodeAndAnmitionmanage(kEntranceFile, "UIEffectLand");
    if (entrance == nullptr) return;  // logged by the read
    // The type is the only thing that tells the two entrances apart when end_uieffectland receives
    // them.
    entrance->set_type(type);
    entrance->setPosition(at);
    addChild(entrance);
}

void BattlefeildCardLayer::end_uieffectland(lumen::Ref* effect) {
    // The sender arrives as a plain Ref, so anything that is not an entrance effect is ignored.
    auto* entrance = dynamic_cast<UIEffectLand*>(effect);
    if (entrance == nullptr) return;
    if (entrance->get_type() == kPlayerEntrance) new_load_role_card_team();
    if (entrance->get_type() == kEnemyEntrance) new_load_monter_card_team();
}

void BattlefeildCardLayer::new_load_role_card_team() {
    if (!attack_) return;
    lumen::Array* team = attack_->get_battle_teams();
    for (size_t i = 0; i < team->count(); ++i) {
        auto* target = team->at<WarTargetObject>(i);
        if (target == nullptr) continue;
        // The battle's kind is written into the target before addCard hands that target to the
        // card.
        target->set_target_type(attack_->get_battle_type());
        // The position decides both the tag and the place on the field. Two targets with the same
        // position would share a tag, and get_action_sid could then reach only one of them.
        const int position = target->get_card_pos();
        addCard(target, position + kPlayerTagBase, kCardScale, get_template_point_type(EM_BATTLE_SIDE_PLAYER, position),
                0, E_CARD_SIDE_PLAYER);
    }
}

void BattlefeildCardLayer::new_load_monter_card_team() {
    if (!defender_) return;
    // Only the stage on the field: the last team described.
    auto* team = lumen::as<lumen::Array>(defender_->get_battle_stage_team()->last());
    if (team == nullptr) return;  // a description without enemies
    const int stageTemplate = defender_->get_battle_npc_stage_template_type();
    for (size_t i = 0; i < team->count() && static_cast<size_t>(def_num_) < team->count(); ++i) {
        auto* target = team->at<WarTargetObject>(i);
        if (target == nullptr) continue;
        target->set_target_type(defender_->get_battle_type());
        const int position = target->get_card_pos();
        // The stage template, not the target, says which positions hold a boss; those cards get
        // the boss scale.
        const bool boss = BattleConfig::shareConfig()->load_template_monster_pos_is_boos(stageTemplate, position);
        // Enemies at positions up to kFrontEnemyPosition get z 1 and are drawn over the rest of
        // their side at z 0. The player's cards are all at z 0.
        addCard(target, position + kEnemyTagBase, boss ? kBossScale : kCardScale,
                get_template_point_type(EM_BATTLE_SIDE_ENEMY, position), position <= kFrontEnemyPosition ? 1 : 0,
                E_CARD_SIDE_ENEMY);
    }
}

BattleCard* BattlefeildCardLayer::addCard(WarTargetObject* target, int tag, float scale, lumen::Point at, int z,
                                          E_CardSide side) {
    BattleCard* card = BattleCard::createCCBNodeAndAnmitionmanage("BattleCard", "BattleCard");
    if (card == nullptr) return nullptr;  // logged by the read
    // The card gets its target, tag, place and side before addChild, so it is complete when it
    // enters the stage.
    card->set_target_object(target);
    card->setTag(tag);
    card->setScale(scale);
    card->setPosition(at);
    card->setCardType(side);
    addChild(card, z);
    return card;
}

void BattlefeildCardLayer::clear_node() {
    // This removes the damage layer along with the cards, so the pointer is dropped below and
    // damage arriving before the next deployment draws no number.
    clearChildren(true);
    damage_layer_ = nullptr;
    att_num_ = 0;
    def_num_ = 0;
}

BattleCard* BattlefeildCardLayer::get_action_sid(EM_BATTLE_SIDE side, int position) const {
    // This must add the same bases as the two loaders. A position whose card has fallen or was
    // never fielded gives null, and callers have to allow for that.
    const int base = side == EM_BATTLE_SIDE_ENEMY ? kEnemyTagBase : kPlayerTagBase;
    return dynamic_cast<BattleCard*>(childByTag(position + base));
}

lumen::Point BattlefeildCardLayer::get_template_point_type(EM_BATTLE_SIDE side, int n) const {
    BattleConfig* config = BattleConfig::shareConfig();
    // Enemy positions depend on the stage's template, while the player's positions come from one
    // fixed formation.
    if (side == EM_BATTLE_SIDE_ENEMY) return config->load_template_monster_type(monster_template_id_, n);
    return config->load_template_role_card_type(n);
}

// ---- notifications

void BattlefeildCardLayer::hit_play_over_callback(lumen::Ref*) { ++hit_count_; }

void BattlefeildCardLayer::CardDie(lumen::Ref* card) {
    // Once detached, the card is no longer found by its tag, so later steps treat that position as
    // empty.
    if (auto* fallen = dynamic_cast<BattleCard*>(card)) fallen->detach(true);
}

// ---- one action

void BattlefeildCardLayer::show_card_action(BattlePushData* action) {
    LM_GUARD(action != nullptr);
    new_play_card_song(action);
}

// Runs a step now or after a wait. With no delay the step runs inside this call, so a chain
// without times finishes before show_card_action returns.
void BattlefeildCardLayer::after(float delay, BattlePushData* action,
                                 void (BattlefeildCardLayer::*step)(BattlePushData*)) {
    if (delay <= 0) {
        (this->*step)(action);
        return;
    }
    // The lambda holds its own reference, so the action outlives the wait even if the record queue
    // drops it meanwhile.
    lumen::RefPtr<BattlePushData> kept(action);
    runAction(lumen::Sequence::create(
        {lumen::DelayTime::create(delay), lumen::CallFunc::create([this, kept, step] { (this->*step)(kept.get()); })}));
}

// The step's name goes into the log only to show where in the chain the card was missing. The
// chain goes on without an actor.
BattleCard* BattlefeildCardLayer::actorOf(BattlePushData* action, const char* step) const {
    BattleCard* actor = get_action_sid(sideOf(action->get_battle_push_sid()), action->get_battle_push_pos());
    if (actor == nullptr) {
        lumen::logDebug("%s push_ty=%d, n_n=%d, actor not found", step, action->get_battle_push_ty(),
                        action->get_push_number());
    }
    return actor;
}

role_skillObject* BattlefeildCardLayer::roleSkill() const {
    // The tutorial uses a fixed row and does not touch the player's own role data. In a live
    // battle the result is null while no role detail is loaded.
    if (tutorial_) return LoadConfig::load_role_skill(kTutorialRoleSkill);
    role_detail_pObject* detail = CoreData::shareCoreData()->get_my_role_detail();
    return detail != nullptr ? detail->get_role_skill_config() : nullptr;
}

// Picks the row that holds the names and times of an action's effects. Each step asks again with
// the actor it has just found, so a normal attacker that falls midway continues on the default
// row. A null result is allowed: the step then passes straight to the next.
skill_effect_typeObject* BattlefeildCardLayer::effectRow(BattlePushData* action, BattleCard* actor) const {
    BattleConfig* config = BattleConfig::shareConfig();
    switch (action->get_battle_push_ty()) {
        case BattlePushData::kCardSkill:
            return config->load_effect_type_for_skill_type(action->get_battle_push_skill_type());
        case BattlePushData::kRoleSkill: {
            role_skillObject* skill = roleSkill();
            return skill != nullptr ? config->load_effect_type_for_id(skill->getrole_skill_skill_effect_type())
                                    : nullptr;
        }
        default: {
            // A missing actor attacks as a card without an effect of its own.
            WarTargetObject* target = actor != nullptr ? actor->get_target_object() : nullptr;
            // A card whose own effect is 0 uses row 1, and so does an action without an actor.
            const int effect = target != nullptr ? target->get_common_attack_effect() : 0;
            return config->load_effect_type_for_id(effect != 0 ? effect : kDefaultAttackEffect);
        }
    }
}

void BattlefeildCardLayer::new_play_card_song(BattlePushData* action) {
    const int kind = action->get_battle_push_ty();
    char key[32];
    // The start time in milliseconds is stored under the number of hits finished so far: after
    // three hits the key is "start_3". A second action that starts before the next hit is counted
    // replaces that entry.
    std::snprintf(key, sizeof key, "start_%d", hit_count_);
    test_list_->set(key,
                    lumen::Integer::create(static_cast<int32_t>(lumen::Engine::current()->elapsedMicros() / 1000)));
    // An action of this kind leaves only its start time behind; no later step runs.
    if (kind == BattlePushData::kNothing) return;
    if (kind == BattlePushData::kStunned) {
        // A stunned card does not act, so the chain stops here and only the card's skip count is
        // checked.
        if (BattleCard* actor = actorOf(action, "new_play_card_song")) actor->check_skip_count();
        return;
    }

    // A role skill has no card behind it. Skipping the lookup keeps actorOf from logging a missing
    // actor on every such action.
    BattleCard* actor = kind == BattlePushData::kRoleSkill ? nullptr : actorOf(action, "new_play_card_song");
    skill_effect_typeObject* row = effectRow(action, actor);
    // Where the wind-up plays; none without the actor it plays at.
    bool placed = actor != nullptr;
    lumen::Point at = actor != nullptr ? actor->position() : lumen::Point(0, 0);
    if (kind == BattlePushData::kRoleSkill) {
        placed = true;
        // With no card to play at, the wind-up of a role skill takes point 4 of the acting side.
        at = get_template_point_type(sideOf(action->get_battle_push_sid()), 4);
    } else if (actor != nullptr) {
        actor->actionForSkill();
    }
    if (kind == BattlePushData::kCardSkill && actor != nullptr) {
        card_skill_typeObject* skill =
            CardConfig::shareConfig()->query_card_skill_type(action->get_battle_push_skill_type());
        // A missing skill row or label costs only the name over the card; the action itself goes
        // on.
        if (skill != nullptr) {
            SkillNameLabel* name =
                SkillNameLabel::create_text(StringConfig::shareConfig()->getString(skill->getcard_skill_type_name()));
            if (name != nullptr) {
                name->setPosition(at + lumen::Point(0, kSkillNameRise));
                addChild(name, kSkillNameZ);
            }
        }
    }
    // Without a row there are no effects or times to use, but the action must still count. It
    // passes through flight and hit in the same call and reaches the damage step.
    if (row == nullptr) {
        new_play_card_skill_fly(action);
        return;
    }
    const int delay = row->getskill_effect_type_song_act_time();
    lumen::logDebug("new_play_card_song delay=%d", delay);
    const std::string song = row->getskill_effect_type_song_act_name();
    if (names(song) && placed) {
        NewSkillBeginLayer* windUp = NewSkillBeginLayer::create();
        if (windUp != nullptr) {
            windUp->set_ccbi_name(song);
            // A song_act_type of 0 hides the colour layer behind the wind-up; other values show
            // it.
            windUp->get_color_layer()->setVisible(row->getskill_effect_type_song_act_type() != 0);
            windUp->action_play_effect(at);
            addChild(windUp, kEffectZ);
        }
    }
    // The wait applies even when no wind-up was shown, so the timing comes from the row and not
    // from which layouts could be read.
    after(seconds(delay), action, &BattlefeildCardLayer::new_play_card_skill_fly);
}

void BattlefeildCardLayer::new_play_card_skill_fly(BattlePushData* action) {
    // The actor is looked up again because it may have left the field during the wind-up's delay.
    BattleCard* actor = action->get_battle_push_ty() == BattlePushData::kRoleSkill
                            ? nullptr
                            : actorOf(action, "new_play_card_skill_fly");
    skill_effect_typeObject* row = effectRow(action, actor);
    if (row == nullptr) {
        new_play_card_hit(action);
        return;
    }
    const float time = seconds(row->getskill_effect_type_fly_act_time());
    const std::string fly = row->getskill_effect_type_fly_act_name();
    // Projectiles need an actor to start from, a nonzero fly type and a usable layout name. Role
    // skills have no actor, so nothing flies for them.
    if (actor != nullptr && row->getskill_effect_type_fly_act_type() != 0 && names(fly)) {
        const EM_BATTLE_SIDE side = sideOf(action->get_battle_push_t_sid());
        lumen::Array* targets = action->get_tar_list();
        for (size_t i = 0; i < targets->count(); ++i) {
            auto* target = targets->at<BattlePushTargetData>(i);
            BattleCard* card = target != nullptr ? get_action_sid(side, target->get_battle_push_target_pos()) : nullptr;
            // A target whose card is gone gets no projectile, and the others still do.
            if (card == nullptr) continue;
            FlyEffectManage* projectile = FlyEffectManage::create_effect_name(fly);
            if (projectile == nullptr) continue;
            projectile->setRotation(ValueUtil::PointRotate(actor->position(), card->position()));
            projectile->setPosition(actor->position());
            projectile->set_destination_point(card->position());
            // Every projectile gets the same time whatever its distance. That time is also the
            // wait before the hit step, so the impact follows their arrival.
            projectile->set_time(time);
            addChild(projectile, kEffectZ);
        }
    }
    after(time, action, &BattlefeildCardLayer::new_play_card_hit);
}

void BattlefeildCardLayer::shakeScene() {
    lumen::Node* scene = parent();
    if (scene == nullptr) return;
    // Both moves go to absolute positions, up to (0, kShakeRise) and back to (0, 0). The parent
    // must therefore rest at the origin; one placed elsewhere would jump and end up there.
    scene->runAction(lumen::EaseBounceInOut::create(
        lumen::Sequence::create({lumen::MoveTo::create(kShakeSeconds, lumen::Point(0, kShakeRise)),
                                 lumen::MoveTo::create(kShakeSeconds, lumen::Point(0, 0))})));
}

// Chooses one point for the hit effect however many targets there are. The bstst value selects a
// formation point, and some values shift it by kHitOffset: value 4 uses point 1, raised on the
// enemy's side and lowered on the player's.
lumen::Point BattlefeildCardLayer::hitPoint(BattlePushData* action) const {
    const EM_BATTLE_SIDE side = sideOf(action->get_battle_push_t_sid());
    // Towards the enemy: up on the enemy's side, down on the player's.
    const float offset = side == EM_BATTLE_SIDE_ENEMY ? kHitOffset : -kHitOffset;
    lumen::Array* targets = action->get_tar_list();
    switch (action->get_battle_push_bstst()) {
        case 0: {
            // A single target is hit at its own position. With none or several, the effect plays
            // at point 0 of the side.
            auto* only = targets->count() == 1 ? targets->at<BattlePushTargetData>(0) : nullptr;
            return get_template_point_type(side, only != nullptr ? only->get_battle_push_target_pos() : 0);
        }
        case 1: return get_template_point_type(side, 1);
        case 2: return get_template_point_type(side, 4);
        case 3: return get_template_point_type(side, 0) + lumen::Point(0, offset);
        case 4:
        case 6: return get_template_point_type(side, 1) + lumen::Point(0, offset);
        case 5: return get_template_point_type(side, 2) + lumen::Point(0, offset);
        default: return get_template_point_type(side, 0);
    }
}

void BattlefeildCardLayer::new_play_card_hit(BattlePushData* action) {
    const int kind = action->get_battle_push_ty();
    // Only card skills shake the scene; normal attacks and role skills do not.
    if (kind == BattlePushData::kCardSkill) shakeScene();
    BattleCard* actor = kind == BattlePushData::kRoleSkill ? nullptr : actorOf(action, "new_play_card_hit");
    skill_effect_typeObject* row = effectRow(action, actor);
    if (row == nullptr) {
        new_play_card_damge(action);
        return;
    }
    const std::string hit = row->getskill_effect_type_hit_act_name();
    if (!names(hit)) {
        // No effect will play and post its end, so the hit is counted here to keep hit_count_
        // moving.
        ++hit_count_;
    } else if (BattleEffect* effect = BattleEffect::createCCBNodeAndAnmitionmanage(hit, "BattleEffect")) {
        effect->setPosition(hitPoint(action));
        addChild(effect, kHitZ);
    }
    // Damage waits for the row's hit time, not for the effect's end notification, so an effect
    // that could not be read does not hold up the action.
    after(seconds(row->getskill_effect_type_hit_act_time()), action, &BattlefeildCardLayer::new_play_card_damge);
}

// Reads healing from the skill's own row, not from the sign of the damage. A missing row and a
// normal attack both count as not healing.
bool BattlefeildCardLayer::isHealing(BattlePushData* action) const {
    switch (action->get_battle_push_ty()) {
        case BattlePushData::kCardSkill: {
            card_skill_typeObject* skill =
                CardConfig::shareConfig()->query_card_skill_type(action->get_battle_push_skill_type());
            return skill != nullptr && skill->getcard_skill_type_effect_type() == kHealingSkill;
        }
        case BattlePushData::kRoleSkill: {
            role_skillObject* skill = roleSkill();
            return skill != nullptr && skill->getrole_skill_effect_type() == kHealingSkill;
        }
        default: return false;
    }
}

void BattlefeildCardLayer::new_play_card_damge(BattlePushData* action) {
    // Healing is tested first, so a healing action whose ct is nonzero still gets type 2.
    // Otherwise a nonzero ct gives type 1 and zero gives type 0.
    const DamageType type = isHealing(action)                   ? DamageType(2)
                            : action->get_battle_push_ct() != 0 ? DamageType(1)
                                                                : DamageType(0);
    // All targets of an action stand on one side, t_sid, which can be the actor's own side.
    const EM_BATTLE_SIDE side = sideOf(action->get_battle_push_t_sid());
    lumen::Array* targets = action->get_tar_list();
    for (size_t i = 0; i < targets->count(); ++i) {
        auto* target = targets->at<BattlePushTargetData>(i);
        if (target == nullptr) continue;
        BattleCard* card = get_action_sid(side, target->get_battle_push_target_pos());
        // A target without a card is logged and skipped, so the remaining targets still take their
        // damage.
        if (card == nullptr) {
            lumen::logDebug("new_play_card_damge push_ty=%d, n_n=%d, target not found", action->get_battle_push_ty(),
                            action->get_push_number());
            continue;
        }
        card->subtractionForTargetHp(target->get_battle_push_target_hp());
        card->actionForHit();
        if (target->get_battle_push_target_buffer_type() == BattlePushTargetData::kStunned) {
            // The count is stored on the card before the skip animation starts. A later stunned
            // action of this card checks it in new_play_card_song.
            card->set_skip_count(target->get_battle_push_target_buffer_rd());
            card->actionForSkip();
        }
        if (damage_layer_) {
            // The number is drawn at the card's position but belongs to the damage layer, so it
            // does not depend on the card staying on the field.
            damage_layer_->action_damage_num(type, card->position(), target->get_battle_push_target_dam(), 1);
        }
    }
}
