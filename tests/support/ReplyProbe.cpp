/*
 * Turns the replies a request manager dispatches into a list a test can wait on. listen()
 * registers a separate target for each key; that target passes a reply on with its key to heard(),
 * which appends it to replies_, and waitFor() pumps frames until the list is long enough. Targets
 * point back at the probe without owning it, so stop() has to cut that link before the probe goes.
 */
#include "support/ReplyProbe.h"

#include "Protocol/RequestManager.h"
#include "Util/SInvocation.h"

// The target registered under one key: hands each reply to its probe with
// the key.
class ReplyProbe::Ear : public lumen::Ref {
public:
    Ear(ReplyProbe* probe, std::string key) : probe_(probe), key_(std::move(key)) {}
    const std::string& key() const { return key_; }
    void deafen() { probe_ = nullptr; }
    void heard(lumen::Ref*, lumen::Ref* result) {
        if (probe_ != nullptr) probe_->heard(key_, result);
    }

private:
    ReplyProbe* probe_;
    std::string key_;
};

lumen::RefPtr<ReplyProbe> ReplyProbe::create(Pump pump) {
    lumen::RefPtr<ReplyProbe> probe(new ReplyProbe(std::move(pump)));
    probe->release();  // the creator's count: the RefPtr holds the only one
    return probe;
}

ReplyProbe::ReplyProbe(Pump pump) : pump_(std::move(pump)) {}

ReplyProbe::~ReplyProbe() { stop(); }

ReplyProbe* ReplyProbe::listen(RequestManager* manager, const std::string& key) {
    lumen::RefPtr<Ear> ear = lumen::make<Ear>(this, key);
    manager->addTargetActionWithForKeyName(key, ear.get(), sinvocation_selector(Ear::heard));
    ears_.emplace_back(manager, ear);
    return this;
}

void ReplyProbe::stop() {
    for (auto& [manager, ear] : ears_) {
        // A manager that has already gone is skipped, but the target is deafened either way, as
        // another holder could still call it later.
        if (RequestManager* live = manager.get()) live->removeTargetActionWithForKeyName(ear->key(), ear.get());
        ear->deafen();
    }
    ears_.clear();
}

std::vector<ReplyProbe::Reply> ReplyProbe::repliesUnder(const std::string& key) const {
    std::vector<Reply> under;
    for (const Reply& reply : replies_) {
        if (reply.key == key) under.push_back(reply);
    }
    return under;
}

std::optional<ReplyProbe::Reply> ReplyProbe::waitFor(size_t n) {
    // Counting starts at 1, so waitFor(2) returns replies_[1]. Zero is refused before the pump
    // runs, since n - 1 would wrap round.
    if (n == 0 || !pump_([&] { return replies_.size() >= n; })) return std::nullopt;
    return replies_[n - 1];
}

void ReplyProbe::heard(const std::string& key, lumen::Ref* object) {
    auto* result = lumen::as<BaseReusltData>(object);
    // An object of another class is dropped and does not count towards waitFor().
    if (result == nullptr) return;
    replies_.push_back(Reply{key, result->get_reuslt_ret(), result->get_reuslt_data(), result->get_reuslt_param(),
                             result->get_reuslt_all_data(), result});
}
