/*
 * Stands in for the platform host by writing down what it is asked to do and performing none of
 * it. Java calls go through record(), which stores them and then runs the test's onCall hook;
 * messages, boxes and exit requests go straight into their own stores. One mutex guards all the
 * stores, and the readers return copies, so a test can inspect a result while other threads go on
 * calling.
 */
#include "support/RecordingHost.h"

#include <algorithm>

// Affects only the lookups, for static and instance methods alike; a call made anyway is still
// recorded. The signature must match exactly, since it is part of the key.
void RecordingHost::setMissing(const std::string& cls, const std::string& name, const std::string& sig) {
    std::lock_guard<std::mutex> lock(mutex_);
    missing_.insert(cls + "." + name + sig);
}

void RecordingHost::record(const std::string& cls, const std::string& name, const std::string& sig) {
    {
        std::lock_guard<std::mutex> lock(mutex_);
        calls_.push_back(cls + "." + name + sig);
        // The bare name is kept beside the full one for callCount(), which therefore adds up
        // overloads and same-named methods of different classes.
        methods_.push_back(name);
    }
    // Run after the lock is released: the mutex is not recursive, so a hook that called
    // callCount() or javaCalls() under it would deadlock. The call is already in the record by
    // then.
    if (onCall) onCall(name);
}

std::vector<std::string> RecordingHost::javaCalls() const {
    std::lock_guard<std::mutex> lock(mutex_);
    return calls_;
}

size_t RecordingHost::callCount(const std::string& method) const {
    std::lock_guard<std::mutex> lock(mutex_);
    return static_cast<size_t>(std::count(methods_.begin(), methods_.end(), method));
}

std::vector<RecordingHost::Message> RecordingHost::messages() const {
    std::lock_guard<std::mutex> lock(mutex_);
    return messages_;
}

std::vector<RecordingHost::Box> RecordingHost::messageBoxes() const {
    std::lock_guard<std::mutex> lock(mutex_);
    return boxes_;
}

int RecordingHost::exitRequests() const {
    std::lock_guard<std::mutex> lock(mutex_);
    return exits_;
}

bool RecordingHost::hasStaticMethod(const std::string& cls, const std::string& name, const std::string& sig) {
    std::lock_guard<std::mutex> lock(mutex_);
    return missing_.count(cls + "." + name + sig) == 0;
}

lumen::HostObject RecordingHost::callStaticObjectMethod(const std::string& cls, const std::string& name,
                                                        const std::string& sig) {
    record(cls, name, sig);
    return std::make_shared<int>(1);  // the activity
}

bool RecordingHost::hasMethod(const std::string& cls, const std::string& name, const std::string& sig) {
    return hasStaticMethod(cls, name, sig);
}

void RecordingHost::callVoidMethod(const lumen::HostObject&, const std::string& cls, const std::string& name,
                                   const std::string& sig) {
    record(cls, name, sig);
}

void RecordingHost::sendMessage(const std::string& name, const std::string& argument) {
    std::lock_guard<std::mutex> lock(mutex_);
    // The flag tells a message with an empty argument from one sent without any.
    messages_.push_back(Message{name, argument, true});
}

void RecordingHost::sendMessage(const std::string& name) {
    std::lock_guard<std::mutex> lock(mutex_);
    messages_.push_back(Message{name, std::string(), false});
}

void RecordingHost::messageBox(const std::string& text, const std::string& title) {
    std::lock_guard<std::mutex> lock(mutex_);
    boxes_.push_back(Box{text, title});
}

void RecordingHost::exit() {
    std::lock_guard<std::mutex> lock(mutex_);
    ++exits_;
}
