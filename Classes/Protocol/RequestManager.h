#pragma once
// What the two request managers share: the handler table (reply key ->
// the (target, handler) records registered under it), the endpoint, and the
// dispatch of a reply to its kind's result step and then to every handler
// of its reply key. Targets are held weakly: the records of a freed target
// are forgotten, so a late reply to a closed screen calls nothing.
#include <functional>
#include <string>

#include "Protocol/BaseLogic.h"
#include "Protocol/KindMacros.h"
#include "Util/SInvocation.h"
#include "engine/base/Dictionary.h"
#include "engine/base/Ref.h"
#include "engine/base/RefPtr.h"

class BaseMsgObject;

class RequestManager : public lumen::Ref {
public:
    // One request sent or one reply dispatched, as a watcher of the whole
    // road sees it (the desktop host prints them, the tests list them).
    struct Passage {
        bool query = false;  // a query kind, else an action kind
        bool reply = false;  // a reply dispatched, else a request sent
        int number = 0;      // the kind's number
        int ret = 0;         // the reply's "ret" (0 for a request)
        // "action 1", "query 12".
        std::string kind() const { return (query ? "query " : "action ") + std::to_string(number); }
    };
    using Watcher = std::function<void(const Passage&)>;
    // One watcher at a time, called on the engine thread; an empty one stops.
    static void setWatcher(Watcher watcher);

    virtual lumen::Dictionary* get_invo_dict() const { return invocations_.get(); }
    virtual void set_invo_dict(lumen::Dictionary* table) { invocations_ = table; }
    virtual BaseLogic* get_logic() const { return logic_; }
    // The old endpoint leaves the socket manager's list.
    virtual void set_logic(BaseLogic* logic);

    // A target holds at most one handler per key: registering it again,
    // even with another handler, keeps the first.
    void addTargetActionWithForKeyName(const std::string& key, lumen::Ref* target, SEL_SInvocation handler);
    void removeTargetActionWithForKeyName(const std::string& key, lumen::Ref* target);
    // Drops every registration of the target, under every key of this
    // manager, or of every request manager (what a screen does in onExit).
    void removeTarget(lumen::Ref* target);
    static void removeTargetEverywhere(lumen::Ref* target);
    // Calls the handlers registered under the key when the walk begins and
    // still registered when their turn comes, in registration order.
    void wakeUpTargetSinvocation(const std::string& key, lumen::Ref* result);
    // The endpoint's reply callback: the kind's result step, then its
    // handlers. A number without an entry reaches nobody.
    void process_action_logic(lumen::Ref* sender, lumen::Ref* envelope);

protected:
    // `name` prefixes the manager's log lines ("" for none).
    RequestManager(const KindEntry* entries, size_t count, const char* name);
    ~RequestManager() override;
    // A new empty handler table, and the endpoint wired to this manager.
    void initWith(BaseLogic* logic);
    void send(BaseMsgObject* message);

private:
    const KindEntry* find(int number) const;
    // The key's records, those of freed targets dropped; null without any.
    lumen::Array* liveRecords(const std::string& key);

    const KindEntry* entries_;
    size_t count_;
    const char* name_;
    lumen::RefPtr<lumen::Dictionary> invocations_;
    BaseLogic* logic_ = nullptr;  // retained
};
