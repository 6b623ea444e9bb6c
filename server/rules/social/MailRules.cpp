// The mail box: a role's mails in pages, one mail whole, deleting one, and
// sending one to another role. Mails carry text only.
#include <algorithm>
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
namespace mail = keys::mail;
namespace reply = keys::reply;

constexpr int kMailList = kinds::query("query_mail_list");
constexpr int kMailInfo = kinds::query("query_mail_info");
constexpr int kSendMail = kinds::action("send_mail");
constexpr int kDeleteMail = kinds::action("delete_mail");

constexpr int kPageSize = 20;

// A mail as the client reads it whole: the stored record under its mail id.
Json::Value shownMail(int id, const Json::Value& record) {
    Json::Value shown = record;
    shown.removeMember(keys::kRecordId);
    shown[mail::kId] = id;
    return shown;
}

// One page of the role's mails of `type` (mail::kAnyType: all): page 1 the
// newest kPageSize. The client fills its table from the bottom, so a page
// is sent oldest first and its newest mail stands on top.
Json::Value mailPage(const RoleState& role, int page, int type) {
    std::vector<Json::Value> newestFirst;
    const auto& records = role.mails.records();
    for (auto record = records.rbegin(); record != records.rend(); ++record)
        if (type == mail::kAnyType || record->second[mail::kType].asInt() == type)
            newestFirst.push_back(shownMail(record->first, record->second));
    const size_t count = newestFirst.size();
    const int pages = std::max<int>(1, static_cast<int>((count + kPageSize - 1) / kPageSize));
    Json::Value list(Json::arrayValue);
    const size_t first = static_cast<size_t>(page - 1) * kPageSize;
    if (first < count) {
        const size_t end = std::min(count, first + kPageSize);
        for (size_t at = end; at > first; --at) {
            Json::Value entry(Json::objectValue);
            for (const char* key : mail::kEntry) entry[key] = newestFirst[at - 1][key];
            list.append(std::move(entry));
        }
    }
    Json::Value data = Social::okWith(reply::kMailList, std::move(list));
    data[reply::kPage] = page;
    data[reply::kPages] = pages;
    return data;
}

// send_mail {"id": receiver, "t": title, "ct": text}: a friend's mail,
// kept on the receiver.
Json::Value sendMail(RoleEdit& edit, const Json::Value& params, int64_t now) {
    const auto receiver = RuleParams::integer(params, "id");
    const auto title = RuleParams::text(params, "t");
    const auto text = RuleParams::text(params, "ct");
    RoleState* other = receiver ? edit.other(*receiver) : nullptr;
    if (other == nullptr || !title || !text || !Social::mailTitleFits(*title) || !Social::mailTextFits(*text))
        return RoleEdit::refuse(kRetParamError);
    Social::addMail(*other, edit.state(), *title, *text, now);
    return edit.commit();
}

// delete_mail {"id"}: one of the role's own mails.
Json::Value deleteMail(RoleEdit& edit, const Json::Value& params) {
    const auto id = RuleParams::integer(params, "id");
    if (!id) return RoleEdit::refuse(kRetParamError);
    if (!edit.state().mails.remove(*id)) return RoleEdit::refuse(kRetNoSuchObject);
    return edit.commit();
}

}  // namespace

void installMailRules(HandlerRegistry& handlers, GameWorld& world) {
    RoleEdit::addAction(handlers, world, kSendMail, [&world](RoleEdit& edit, const Json::Value& params) {
        return sendMail(edit, params, world.now());
    });
    RoleEdit::addAction(handlers, world, kDeleteMail, deleteMail);

    using P = const Json::Value&;
    Social::addQuery(handlers, world, kMailList, [](GameWorld&, int64_t, const RoleState& role, P params) {
        const auto page = RuleParams::integer(params, "id");
        const auto type = RuleParams::integer(params, "id2");
        if (!page || *page < 1 || !type || *type < mail::kAnyType || *type > mail::kSystem)
            return RoleEdit::refuse(kRetParamError);
        return mailPage(role, *page, *type);
    });
    Social::addQuery(handlers, world, kMailInfo, [](GameWorld&, int64_t, const RoleState& role, P params) {
        const auto id = RuleParams::integer(params, "id");
        if (!id) return RoleEdit::refuse(kRetParamError);
        const Json::Value* record = role.mails.find(*id);
        if (record == nullptr) return RoleEdit::refuse(kRetNoSuchObject);
        return Social::okWith(reply::kMailInfo, shownMail(*id, *record));
    });
}

}  // namespace gameserver
