#pragma once
#include <functional>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "MsgObject/BaseReusltData.h"
#include "engine/base/Ref.h"
#include "engine/base/RefPtr.h"
#include "engine/base/WeakPtr.h"

class RequestManager;

// A reply handler for tests: registered under one or more reply keys of
// either request manager (KIND_KEY(...) of the kind tables), it keeps every
// reply it hears, in the order heard. stop() un-registers it from every
// key, and so does its destructor.
//
//     lumen::RefPtr<ReplyProbe> probe = ReplyProbe::create(pump);
//     probe->listen(QueryActionManage::shareManager(), KIND_KEY(QUERY_ROLE_INFO));
//     QueryActionManage::shareManager()->query_send_logic_role_info();
//     auto reply = probe->waitFor(1);  // runs frames until it came
class ReplyProbe : public lumen::Ref {
public:
    // Runs frames until `done` holds; false when it gave up first (a
    // fixture's pumpNetworkUntil).
    using Pump = std::function<bool(const std::function<bool()>& done)>;

    struct Reply {
        std::string key;  // the reply key it came under
        int ret = -1;
        std::string data;                      // the payload's text
        std::string params;                    // the request's params as the reply echoes them
        std::string allData;                   // the whole "data" object
        lumen::RefPtr<BaseReusltData> result;  // as the handlers got it (with the result step's object)
    };

    // Not autoreleased: the probe goes with the last RefPtr to it.
    static lumen::RefPtr<ReplyProbe> create(Pump pump);

    // Registers under the manager's key; returns the probe, for chaining.
    ReplyProbe* listen(RequestManager* manager, const std::string& key);
    // Un-registers from every key; what it heard stays.
    void stop();

    const std::vector<Reply>& replies() const { return replies_; }
    size_t count() const { return replies_.size(); }
    // The replies that came under the key, in the order heard.
    std::vector<Reply> repliesUnder(const std::string& key) const;
    // The n-th reply heard (1 for the first), running frames until it
    // comes; nothing when the pump gives up.
    std::optional<Reply> waitFor(size_t n);

protected:
    explicit ReplyProbe(Pump pump);
    ~ReplyProbe() override;

private:
    class Ear;
    void heard(const std::string& key, lumen::Ref* result);

    Pump pump_;
    // One target per key, so that a reply tells the key it came under.
    std::vector<std::pair<lumen::WeakPtr<RequestManager>, lumen::RefPtr<Ear>>> ears_;
    std::vector<Reply> replies_;
};
