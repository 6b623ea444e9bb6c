// The friends whose captain cards can join an instance battle: each friend
// of the role with the cards of its card team, the captain marked.
#include <vector>

#include "server/rules/KindNumbers.h"
#include "server/rules/social/SocialSupport.h"
#include "server/store/RecordKeys.h"

namespace gameserver {

namespace {

using Social = SocialSupport;

constexpr int kInviteList = kinds::query("query_battle_copy_invide_card_in_team");

// What the list reply nests its roles under.
constexpr const char* kInviteCards = "invide_card_list";
constexpr const char* kFriendsValue = "6";

// {"ret": 0, "list": {"invide_card_list": [{"role": friend}, ...]}}; a
// friend whose role is gone is left out. No friendship value is kept yet:
// every friend shows 0.
Json::Value inviteList(GameWorld& world, const RoleState& role) {
    std::vector<Json::Value> shown;
    for (const auto& [id, record] : role.friends.records()) {
        (void)id;
        const int64_t account = record[keys::friendship::kFriend].asInt64();
        const RoleState* other = world.role(account);
        if (other == nullptr) continue;
        Json::Value friend_ = Social::shownRole(account, *other);
        friend_[kFriendsValue] = 0;
        friend_[keys::otherRole::kCards] = Social::teamCards(*other);
        shown.push_back(std::move(friend_));
    }
    Json::Value list(Json::objectValue);
    list[kInviteCards] = Social::listOf(keys::member::kOtherRole, shown)[keys::reply::kList];
    return Social::okWith(keys::reply::kList, std::move(list));
}

}  // namespace

void installInviteRules(HandlerRegistry& handlers, GameWorld& world) {
    Social::addQuery(handlers, world, kInviteList,
                     [](GameWorld& w, int64_t, const RoleState& r, const Json::Value&) { return inviteList(w, r); });
}

}  // namespace gameserver
