/*
 * Asks for the damage ranking of one boss fight and writes the replies into the labels of the
 * popup's layout. Entering the stage subscribes to two notifications, then sends two requests for
 * boss_id_, one for the list and one for the player's own line. Each reply fills its own part, so
 * their order does not matter. Both parts format damage with damageText, and leaving the stage
 * ends the subscriptions.
 */
#include "GameScene/CenterLayer/WorldBoss/WorldBossRankLayer.h"

#include <cstdio>

#include "GameData/CoreData.h"
#include "Logic/WorldBossLogic.h"
#include "NotificationNames.h"
#include "ObservedNotifications.h"
#include "PoCpp/role_pObject.h"
#include "PoCpp/world_boss_rank_object.h"
#include "engine/base/Array.h"

namespace {

const ObservedNotification kObserved[] = {
    {WORLD_BOSS_RANK_CALLBACK, notification_selector(WorldBossRankLayer::uploadRank)},
    {WORLD_BOSS_ROLE_RANK_CALLBACK, notification_selector(WorldBossRankLayer::uploadRoleRank)},
};

// The own line of a player who has not hit the boss.
constexpr const char* kNoDamage = "0 (0.00%)";
constexpr double kFullShare = 100.0;

// A null node, or one that is no label, is passed over, so a row lacking a tagged child still gets
// its other text.
void setText(lumen::Node* node, const std::string& text) {
    if (auto* label = dynamic_cast<lumen::Label*>(node)) label->setString(text);
}

}  // namespace

WorldBossRankLayer::~WorldBossRankLayer() = default;

// Both numbers become doubles before the division, as an integer quotient would lose the fraction:
// 2500 of 20000 gives "2500 (12.50%)". Damage beyond the total life is capped, so 25000 of 20000
// gives "25000 (100.00%)".
std::string WorldBossRankLayer::damageText(int damage, int total_life) {
    double share = static_cast<double>(damage) / static_cast<double>(total_life) * kFullShare;
    if (share > kFullShare) share = kFullShare;
    char buffer[64];
    std::snprintf(buffer, sizeof buffer, "%d (%.2f%%)", damage, share);
    return buffer;
}

void WorldBossRankLayer::uploadRank(lumen::Ref* object) {
    auto* rows = lumen::as<lumen::Array>(object);
    if (rows == nullptr || !m_pContentNode_) return;
    const int total = WorldBossLogic::share()->getBossHP(boss_id_);
    for (lumen::Ref* item : *rows) {
        auto* rank = lumen::as<world_boss_rank_object>(item);
        // Only the ranks that have a row are shown.
        lumen::Node* row = rank != nullptr ? m_pContentNode_->childByTag(rank->get_damage_rank()) : nullptr;
        if (row == nullptr) continue;
        row->setVisible(true);
        setText(row->childByTag(kNameTag), rank->get_role_name());
        setText(row->childByTag(kDamageTag), damageText(rank->get_total_damage(), total));
    }
}

// An object that is no rank entry selects the fallback line: the name from the player's role info,
// or an empty name without one, and kNoDamage.
void WorldBossRankLayer::uploadRoleRank(lumen::Ref* object) {
    if (auto* rank = lumen::as<world_boss_rank_object>(object)) {
        setText(m_pPlayerNameLabel_.get(), rank->get_role_name());
        setText(m_pPlayerDamegeLabel_.get(),
                damageText(rank->get_total_damage(), WorldBossLogic::share()->getBossHP(boss_id_)));
        return;
    }
    role_pObject* role = CoreData::shareCoreData()->get_my_role_info();
    setText(m_pPlayerNameLabel_.get(), role != nullptr ? role->get_name() : std::string());
    setText(m_pPlayerDamegeLabel_.get(), kNoDamage);
}

void WorldBossRankLayer::on_back_click(lumen::Ref*, unsigned) { detach(true); }

bool WorldBossRankLayer::assignMember(lumen::Ref* target, const std::string& name, lumen::Node* node) {
    LAYOUT_MEMBERS_OF(target);
    LAYOUT_MEMBER("m_pContentNode", lumen::Node, m_pContentNode_);
    LAYOUT_MEMBER("m_pPlayerNameLabel", lumen::Label, m_pPlayerNameLabel_);
    LAYOUT_MEMBER("m_pPlayerDamegeLabel", lumen::Label, m_pPlayerDamegeLabel_);
    return true;
}

lumen::SEL_Control WorldBossRankLayer::resolveButtonHandler(lumen::Ref* target, const std::string& name) {
    LAYOUT_HANDLERS_OF(target);
    LAYOUT_HANDLER("on_back_click", WorldBossRankLayer::on_back_click);
    return nullptr;
}

// boss_id_ starts at -1, so setBossID must come before the popup enters the stage. Subscribing
// before the requests ensures that a quick reply still finds its observer.
void WorldBossRankLayer::onEnter() {
    observeAll(this, kObserved);
    LayoutPopup::onEnter();
    WorldBossLogic::share()->action_world_boss_rank(boss_id_);
    WorldBossLogic::share()->action_world_boss_role_rank(boss_id_);
}

void WorldBossRankLayer::onExit() {
    stopObservingAll(this, kObserved);
    LayoutPopup::onExit();
}
