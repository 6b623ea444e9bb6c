#pragma once
// What every feature logic object shares: one plain table of its reply
// handlers (the request manager and reply key each is registered under,
// the notification it posts on success and how it shows an error), with
// the registration of the whole table in its order, and the steps of the
// common handler: stop on a non-zero "ret" after showing the error, read
// a list reply's records, post.
//
//     const LogicHandler CardLogic::kHandlers[] = {
//         {LogicHandler::action, KIND_KEY(ACTION_SELL_CARD_TO_SYSTEM),
//          sinvocation_selector(CardLogic::process_sell_card_to_system),
//          CARDLOGIC_SELL_CARD_TO_SYSTEM_NOTIFICATION, LogicError::none},
//         ...};
//     void CardLogic::process_sell_card_to_system(lumen::Ref*, lumen::Ref* result) {
//         handlers().plain(sinvocation_selector(CardLogic::process_sell_card_to_system), result);
//     }
#include <cstddef>
#include <string>
#include <vector>

#include "Util/SInvocation.h"
#include "engine/base/Array.h"
#include "engine/base/Ref.h"

class BaseReusltData;
class RequestManager;

// How a handler shows a reply's non-zero "ret".
enum class LogicError {
    alert,              // the one-button alert with the code's string-table text
    messageBox,         // the platform message box with that text and an empty title
    alertOutsideGuide,  // the alert, but only while no newbie guide runs
    none,               // nothing: the screen just hears nothing
};

struct LogicHandler {
    enum Manager { action, query };
    Manager manager;
    const char* key;  // the reply key, KIND_KEY(...)
    SEL_SInvocation handler;
    const char* notification;  // posted on success; null for none
    LogicError error;
};

class LogicHandlerTable {
public:
    template <size_t N>
    constexpr LogicHandlerTable(const LogicHandler (&rows)[N]) : rows_(rows), count_(N) {}

    // Registers every handler for the target, in table order.
    void registerAll(lumen::Ref* target) const;
    // Un-registers the target from every key of the table.
    void unregisterAll(lumen::Ref* target) const;

    // The row of a handler; a handler not in the table is a broken
    // contract (the check line, and null).
    const LogicHandler* rowOf(SEL_SInvocation handler) const;

    // Step 1: true when the reply failed ("ret" not 0; a result that is no
    // reply counts as failed), after showing the error as the handler's
    // row says.
    bool failed(SEL_SInvocation handler, lumen::Ref* result) const;
    // Step 1 of a handler that reads its reply: the reply when it
    // succeeded; null when it failed (after showing the error).
    BaseReusltData* succeeded(SEL_SInvocation handler, lumen::Ref* result) const;
    // The same for a handler that logs its own line, in place of the check
    // line, when handed no result at all.
    BaseReusltData* succeeded(SEL_SInvocation handler, lumen::Ref* result, const char* missingLine) const;
    // Step 4: posts the handler's notification (nothing when it has none).
    void post(SEL_SInvocation handler, lumen::Ref* payload = nullptr) const;
    // The whole plain handler: on success post, on an error show it.
    void plain(SEL_SInvocation handler, lumen::Ref* result) const;

    size_t size() const { return count_; }
    const LogicHandler& operator[](size_t at) const { return rows_[at]; }

    static RequestManager* managerOf(LogicHandler::Manager manager);

private:
    const LogicHandler* rows_;
    size_t count_;
};

namespace logic {

// The reply a handler was handed (null, and the check line, when it is not one).
BaseReusltData* replyOf(lumen::Ref* result);
// Shows the error text of a return code the given way.
void showError(int code, LogicError how);
// Posts a notification through the engine's notification centre.
void post(const char* name, lumen::Ref* payload = nullptr);

// Step 2 of a list reply: the payload is a JSON array; each element's
// member `member` goes to Record::createFromJson, in reply order, into a
// new array. A payload of any other shape gives an empty array, an element
// of any other shape an empty record.
void memberTexts(const std::string& payload, const char* member, std::vector<std::string>& out);
template <class Record>
lumen::Array* records(const std::string& payload, const char* member) {
    std::vector<std::string> texts;
    memberTexts(payload, member, texts);
    lumen::Array* out = lumen::Array::create();
    for (const std::string& text : texts) out->append(Record::createFromJson(text));
    return out;
}

}  // namespace logic
