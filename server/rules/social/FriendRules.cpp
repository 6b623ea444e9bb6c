// Friend requests and their answers, the friend lists, recommendations,
// the search by name and a friend's team. A role's id is its account.
#include <optional>
#include <string>
#include <vector>

#include "server/base/ServerCodes.h"
#include "server/rules/KindNumbers.h"
#include "server/rules/RuleParams.h"
#include "server/rules/social/SocialSupport.h"
#include "server/store/RecordKeys.h"
#include "server/store/RoleEdit.h"

namespace gameserver {

namespace {

using Social = SocialSupport;
namespace member = keys::member;

constexpr int kAddRelation = kinds::action("add_relation");
constexpr int kDeleteRelation = kinds::action("delete_relation");
constexpr int kAnswerRequest = kinds::action("answer_friend_request");
constexpr int kFriendList = kinds::query("relation_friend_list");
constexpr int kRequestList = kinds::query("relation_query_friend_request_list");
constexpr int kRequestCount = kinds::query("relation_query_friend_request_count");
constexpr int kRecommend = kinds::query("relation_query_recommend_add_friend");
constexpr int kSearch = kinds::query("relation_query_role_role_by_name");
constexpr int kFriendTeam = kinds::query("query_other_account_team_card_list");

// The first "id" of the relation actions, and of the answer.
constexpr int kFriendRelation = 1;
constexpr int kEnemyRelation = 2;
constexpr int kAgree = 1;
constexpr int kReject = 2;

// Recommendations and search results show at most this many roles.
constexpr int kShownRoles = 10;

// A request between the two roles, sent either way.
bool asked(const RoleState& role, int64_t account, const RoleState& other, int64_t otherAccount) {
    return Social::requestRecord(role, otherAccount) != 0 || Social::requestRecord(other, account) != 0;
}

bool listFull(const RoleState& role) {
    return static_cast<int>(role.friends.size()) >= role.detail.get(keys::detail::kMaxFriends);
}

// add_relation {"id": 1, "id2": role}: a friend request, kept on the role asked.
Json::Value addRelation(RoleEdit& edit, const Json::Value& params, int64_t now) {
    const auto relation = RuleParams::integer(params, "id");
    const auto target = RuleParams::integer(params, "id2");
    if (!relation || *relation != kFriendRelation || !target || *target == edit.account())
        return RoleEdit::refuse(kRetParamError);
    RoleState* other = edit.other(*target);
    if (other == nullptr) return RoleEdit::refuse(kRetNoAccount);
    if (Social::friendRecord(edit.state(), *target) != 0 || asked(edit.state(), edit.account(), *other, *target))
        return RoleEdit::refuse(kRetConditions);
    Social::addRequest(*other, *target, edit.account(), now);
    return edit.commit();
}

// answer_friend_request {"id": 1 agree or 2 reject, "id2": the asking role}.
Json::Value answerRequest(RoleEdit& edit, const Json::Value& params) {
    const auto answer = RuleParams::integer(params, "id");
    const auto from = RuleParams::integer(params, "id2");
    if (!answer || (*answer != kAgree && *answer != kReject) || !from) return RoleEdit::refuse(kRetParamError);
    RoleState& role = edit.state();
    const int request = Social::requestRecord(role, *from);
    if (request == 0) return RoleEdit::refuse(kRetNoSuchObject);
    if (*answer == kAgree) {
        RoleState* other = edit.other(*from);
        if (other == nullptr) return RoleEdit::refuse(kRetNoSuchObject);
        // The request waits until both lists have room.
        if (listFull(role) || listFull(*other)) return RoleEdit::refuse(kRetFriendsFull);
        Social::addFriend(role, edit.account(), *from);
        Social::addFriend(*other, *from, edit.account());
    }
    role.friendRequests.remove(request);
    return edit.commit();
}

// delete_relation {"id": 1, "id2": friend}: both sides part. Enemies
// ("id" 2) come with the snatch battles; until then there are none.
Json::Value deleteRelation(RoleEdit& edit, const Json::Value& params) {
    const auto relation = RuleParams::integer(params, "id");
    const auto account = RuleParams::integer(params, "id2");
    if (!relation || !account || (*relation != kFriendRelation && *relation != kEnemyRelation))
        return RoleEdit::refuse(kRetParamError);
    if (*relation == kEnemyRelation) return RoleEdit::refuse(kRetNoSuchObject);
    const int record = Social::friendRecord(edit.state(), *account);
    if (record == 0) return RoleEdit::refuse(kRetNoSuchObject);
    edit.state().friends.remove(record);
    if (RoleState* other = edit.other(*account)) other->friends.remove(Social::friendRecord(*other, edit.account()));
    return edit.commit();
}

// The records of `list` as the client reads them, each shown with the role
// its `key` names.
using Show = Json::Value (*)(const Json::Value& record, const RoleState* other);
Json::Value shownList(GameWorld& world, const RecordList& list, const char* key, const char* member, Show show) {
    std::vector<Json::Value> shown;
    for (const auto& [id, record] : list.records()) {
        (void)id;
        shown.push_back(show(record, world.role(record[key].asInt64())));
    }
    return Social::listOf(member, shown);
}

// The first kShownRoles other roles that are neither friends of the role
// nor asked by it or asking it.
Json::Value recommendations(GameWorld& world, int64_t account, const RoleState& role) {
    std::vector<Json::Value> shown;
    for (int64_t other : world.store().roleAccounts()) {
        if (static_cast<int>(shown.size()) >= kShownRoles) break;
        if (other == account || Social::friendRecord(role, other) != 0) continue;
        const RoleState* state = world.role(other);
        if (state == nullptr || asked(role, account, *state, other)) continue;
        shown.push_back(Social::shownRole(other, *state));
    }
    return Social::listOf(member::kOtherRole, shown);
}

// The other roles whose names hold the text; an empty text finds none.
Json::Value search(GameWorld& world, int64_t account, const Json::Value& params) {
    const std::optional<std::string> text = RuleParams::text(params, "name");
    if (!text) return RoleEdit::refuse(kRetParamError);
    std::vector<Json::Value> shown;
    // One more than shown, for the role itself among them.
    for (int64_t other : world.store().accountsNamedWith(*text, kShownRoles + 1)) {
        const RoleState* state = other != account ? world.role(other) : nullptr;
        if (state != nullptr && static_cast<int>(shown.size()) < kShownRoles)
            shown.push_back(Social::shownRole(other, *state));
    }
    return Social::listOf(member::kOtherRole, shown);
}

// A friend's cards in its card team (captain, members and guards).
Json::Value friendTeam(GameWorld& world, const RoleState& role, const Json::Value& params) {
    const auto account = RuleParams::integer(params, "id");
    if (!account) return RoleEdit::refuse(kRetParamError);
    const RoleState* other = Social::friendRecord(role, *account) != 0 ? world.role(*account) : nullptr;
    if (other == nullptr) return RoleEdit::refuse(kRetNoSuchObject);
    std::vector<Json::Value> cards;
    for (const auto& [id, card] : other->cards.records()) {
        (void)id;
        if (card[keys::card::kInTeam].asInt() != keys::card::kNotInTeam) cards.push_back(card);
    }
    return Social::listOf(member::kCard, cards);
}

}  // namespace

void installFriendRules(HandlerRegistry& handlers, GameWorld& world) {
    RoleEdit::addAction(handlers, world, kAddRelation, [&world](RoleEdit& edit, const Json::Value& params) {
        return addRelation(edit, params, world.now());
    });
    RoleEdit::addAction(handlers, world, kAnswerRequest, answerRequest);
    RoleEdit::addAction(handlers, world, kDeleteRelation, deleteRelation);

    using P = const Json::Value&;
    Social::addQuery(handlers, world, kFriendList, [](GameWorld& w, int64_t, const RoleState& r, P) {
        return shownList(w, r.friends, keys::friendship::kFriend, member::kFriend, Social::shownFriend);
    });
    Social::addQuery(handlers, world, kRequestList, [](GameWorld& w, int64_t, const RoleState& r, P) {
        return shownList(w, r.friendRequests, keys::friendRequest::kFrom, member::kFriendRequest, Social::shownRequest);
    });
    Social::addQuery(handlers, world, kRequestCount, [](GameWorld&, int64_t, const RoleState& r, P) {
        return Social::okWith(keys::reply::kRequestCount, static_cast<int>(r.friendRequests.size()));
    });
    Social::addQuery(handlers, world, kRecommend,
                     [](GameWorld& w, int64_t a, const RoleState& r, P) { return recommendations(w, a, r); });
    Social::addQuery(handlers, world, kSearch,
                     [](GameWorld& w, int64_t a, const RoleState&, P params) { return search(w, a, params); });
    Social::addQuery(handlers, world, kFriendTeam,
                     [](GameWorld& w, int64_t, const RoleState& r, P params) { return friendTeam(w, r, params); });
}

}  // namespace gameserver
