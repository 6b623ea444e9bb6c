/*
 * Finds, adds and shows the records the social rules share, and wraps their replies. A lookup
 * returns a record id, with 0 for none; an add writes to one role, without looking for duplicates
 * or saving, so callers check first and commit after. For display, withRole fills a copy of a
 * record from the other role, and listOf and okWith build the reply around it. addQuery resolves
 * the connection's role before a rule's answer runs.
 */
#include "server/rules/social/SocialSupport.h"

#include <string>
#include <utility>
#include <vector>

#include "server/base/JsonField.h"
#include "server/base/ServerCodes.h"
#include "server/base/Utf8.h"
#include "server/store/RecordKeys.h"
#include "server/store/RoleEdit.h"
#include "server/store/RoleRecords.h"

namespace gameserver {

namespace {

namespace friendship = keys::friendship;
namespace friendRequest = keys::friendRequest;

// The id of the first record of `list` whose `key` names `account`; 0 when none.
int recordNaming(const RecordList& list, const char* key, int64_t account) {
    // A linear scan; a record whose field is no integer is passed over instead of being converted.
    for (const auto& [id, record] : list.records())
        if (JsonField::isInteger(record[key]) && record[key].asInt64() == account) return id;
    return 0;
}

// The lengths of a mail's title and text, in characters.
constexpr size_t kMaxTitle = 25;
constexpr size_t kMaxText = 150;

// A text of 1 to `most` characters of well-formed UTF-8.
bool fits(const std::string& text, size_t most) {
    std::u32string characters;
    // The limit counts code points, not bytes: 25 characters of three bytes each are 75 bytes and
    // still fit a title, 26 do not. decode must run first, as it fills the text that is measured.
    return Utf8::decode(text, characters) && !characters.empty() && characters.size() <= most;
}

// The other role's name, level and fighting capacity under these keys.
Json::Value withRole(Json::Value record, const RoleState* other, const char* name, const char* level,
                     const char* capacity) {
    // `record` came by value, so the stored one does not gain these fields. Without a role the
    // name is empty and the numbers are 0, which keeps the entry in the list.
    record[name] = other != nullptr ? other->role.value()[keys::role::kName].asString() : std::string();
    record[level] = other != nullptr ? other->role.get(keys::role::kLevel) : 0;
    record[capacity] = other != nullptr ? other->role.get(keys::role::kFightCapacity) : 0;
    return record;
}

}  // namespace

int SocialSupport::friendRecord(const RoleState& role, int64_t account) {
    return recordNaming(role.friends, friendship::kFriend, account);
}

int SocialSupport::requestRecord(const RoleState& role, int64_t account) {
    return recordNaming(role.friendRequests, friendRequest::kFrom, account);
}

// Writes one side of the friendship; the caller must add the mirror record to the other role, or
// giving a gift is refused for want of a record there. The three times start at 0, which the gift
// rules read as never.
void SocialSupport::addFriend(RoleState& role, int64_t owner, int64_t account) {
    role.friends.add(RoleRecords::record({{friendship::kId, RoleEdit::newId(role, keys::stored::kFriends)},
                                          {friendship::kAccount, static_cast<Json::Int64>(owner)},
                                          {friendship::kFriend, static_cast<Json::Int64>(account)},
                                          {friendship::kLastGiveFrom, 0},
                                          {friendship::kLastGiveTo, 0},
                                          {friendship::kLastGet, 0}}));
}

// The request lies with the role asked: `owner` is that role's account, `from` the asker's, by
// which requestRecord finds it.
void SocialSupport::addRequest(RoleState& role, int64_t owner, int64_t from, int64_t now) {
    role.friendRequests.add(
        RoleRecords::record({{friendRequest::kId, RoleEdit::newId(role, keys::stored::kFriendRequests)},
                             {friendRequest::kAccount, static_cast<Json::Int64>(owner)},
                             {friendRequest::kFrom, static_cast<Json::Int64>(from)},
                             {friendRequest::kDate, static_cast<Json::Int64>(now)}}));
}

bool SocialSupport::mailTitleFits(const std::string& title) { return fits(title, kMaxTitle); }
bool SocialSupport::mailTextFits(const std::string& text) { return fits(text, kMaxText); }

// Both names are written into the mail, so a later change of name does not show in it.
void SocialSupport::addMail(RoleState& receiver, const RoleState& sender, const std::string& title,
                            const std::string& text, int64_t now) {
    namespace mail = keys::mail;
    // One id serves as record id and mail id; it is drawn from the receiver, whose box holds the
    // mail.
    const int id = RoleEdit::newId(receiver, keys::stored::kMails);
    receiver.mails.add(RoleRecords::record({{keys::kRecordId, id},
                                            {mail::kId, id},
                                            {mail::kSender, account(sender)},
                                            {mail::kReceiver, account(receiver)},
                                            {mail::kSenderName, sender.role.value()[keys::role::kName]},
                                            {mail::kReceiverName, receiver.role.value()[keys::role::kName]},
                                            {mail::kDate, static_cast<Json::Int64>(now)},
                                            {mail::kType, mail::kFriend},
                                            {mail::kTemplate, mail::kPlainText},
                                            {mail::kTitle, title},
                                            {mail::kText, text}}));
}

Json::Value SocialSupport::shownFriend(const Json::Value& record, const RoleState* other) {
    return withRole(record, other, friendship::kName, friendship::kLevel, friendship::kFightCapacity);
}

Json::Value SocialSupport::shownRequest(const Json::Value& record, const RoleState* other) {
    return withRole(record, other, friendRequest::kName, friendRequest::kLevel, friendRequest::kFightCapacity);
}

Json::Value SocialSupport::shownRole(int64_t account, const RoleState& other) {
    namespace shown = keys::otherRole;
    return withRole(RoleRecords::record({{shown::kId, static_cast<Json::Int64>(account)}}), &other, shown::kName,
                    shown::kLevel, shown::kFightValue);
}

namespace {
// The keys of another role's card as its list entry shows it.
constexpr const char* kCard = "card";
namespace shownCard {
constexpr const char* kType = "0";
constexpr const char* kLevel = "1";
constexpr const char* kId = "2";
constexpr const char* kIsCaptain = "3";
constexpr const char* kFightValue = "4";
}  // namespace shownCard
}  // namespace

// Keeps the order of the card records; a role with no card in its team gives an empty array, not
// null.
Json::Value SocialSupport::teamCards(const RoleState& other) {
    namespace card = keys::card;
    Json::Value cards(Json::arrayValue);
    for (const auto& [id, record] : other.cards.records()) {
        (void)id;
        const int mark = record[card::kInTeam].asInt();
        if (mark == card::kNotInTeam) continue;
        Json::Value shown(Json::objectValue);
        shown[shownCard::kType] = record[card::kType];
        shown[shownCard::kLevel] = record[card::kLevel];
        shown[shownCard::kId] = record[card::kId];
        // Other team marks, members and guards alike, become 0.
        shown[shownCard::kIsCaptain] = mark == card::kCaptain ? 1 : 0;
        shown[shownCard::kFightValue] = record[card::kFightCapacity];
        Json::Value element(Json::objectValue);
        element[kCard] = std::move(shown);
        cards.append(std::move(element));
    }
    return cards;
}

Json::Int64 SocialSupport::account(const RoleState& role) { return role.role.value()[keys::role::kAccount].asInt64(); }

// refuse with kRetOk yields the bare reply with its code, to which the payload is added.
Json::Value SocialSupport::okWith(const char* member, Json::Value payload) {
    Json::Value data = RoleEdit::refuse(kRetOk);
    data[member] = std::move(payload);
    return data;
}

// Records a and b under "role" become [{"role": a}, {"role": b}]; no records leave an empty array.
Json::Value SocialSupport::listOf(const char* member, const std::vector<Json::Value>& records) {
    Json::Value list(Json::arrayValue);
    for (const Json::Value& record : records) {
        Json::Value element(Json::objectValue);
        element[member] = record;
        list.append(std::move(element));
    }
    return okWith(keys::reply::kList, std::move(list));
}

// The handler owns `answer` but holds the world by reference.
void SocialSupport::addQuery(HandlerRegistry& handlers, GameWorld& world, int kind, Answer answer) {
    handlers.add(kQuery, kind,
                 [&world, answer = std::move(answer)](const Json::Value& params, ConnectionState& connection) {
                     const int64_t account = connection.accountId();
                     // Looked up for each request, so the answer sees the role's present state.
                     // Account 0 is not looked up and is refused like an account without a role.
                     const RoleState* role = account != 0 ? world.role(account) : nullptr;
                     if (role == nullptr) return RoleEdit::refuse(kRetNoAccount);
                     return answer(world, account, *role, params);
                 });
}

}  // namespace gameserver
