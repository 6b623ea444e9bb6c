/*
 * Answers for a host that is not there: look-ups log the missing method and return false, so a
 * caller that checks first goes no further, and messages, boxes and exit requests end as log
 * lines.
 */
#include "engine/platform/Host.h"

#include "engine/platform/Log.h"

namespace lumen {

bool NullHost::hasStaticMethod(const std::string& cls, const std::string& name, const std::string&) {
    logError("no host: %s.%s is missing", cls.c_str(), name.c_str());
    return false;
}

// Returns a null object and logs nothing; the look-up before it has the log line.
HostObject NullHost::callStaticObjectMethod(const std::string&, const std::string&, const std::string&) {
    return nullptr;
}

bool NullHost::hasMethod(const std::string& cls, const std::string& name, const std::string&) {
    logError("no host: %s.%s is missing", cls.c_str(), name.c_str());
    return false;
}

// Does nothing, so even the null object from callStaticObjectMethod() can be passed in.
void NullHost::callVoidMethod(const HostObject&, const std::string&, const std::string&, const std::string&) {}

void NullHost::sendMessage(const std::string& name, const std::string&) {
    logError("no host for the message %s", name.c_str());
}

void NullHost::sendMessage(const std::string& name) { logError("no host for the message %s", name.c_str()); }

void NullHost::messageBox(const std::string& text, const std::string& title) {
    logError("no host for the message box %s: %s", title.c_str(), text.c_str());
}

// Returns to the caller, so code after an exit request still runs under this host.
void NullHost::exit() { logError("no host to end the program"); }

}  // namespace lumen
