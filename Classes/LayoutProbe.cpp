/*
 * Lists a layout class's binding lines by running its own lookup functions while a collecting list
 * is set, so that each line reports itself.
 */
#include "LayoutProbe.h"

#include "engine/layout/LayoutOwner.h"
#include "engine/scene/Node.h"

namespace {
thread_local std::vector<LayoutProbe::Binding>* t_probing = nullptr;
}  // namespace

std::vector<LayoutProbe::Binding> LayoutProbe::bindingsOf(lumen::Node* node) {
    std::vector<Binding> bindings;
    auto* owner = dynamic_cast<lumen::LayoutOwner*>(node);
    if (owner == nullptr) return bindings;
    // Kept and put back afterwards, so a probe started inside another one leaves the outer list
    // collecting.
    std::vector<Binding>* outer = t_probing;
    t_probing = &bindings;
    const std::string none;  // no binding line has an empty name
    owner->assignMember(node, none, nullptr);
    owner->resolveButtonHandler(node, none);
    owner->resolveCallback(node, none);
    t_probing = outer;
    return bindings;
}

bool LayoutProbe::matches(const std::string& name, const char* lineName, Kind kind, const char* type,
                          bool (*accepts)(lumen::Node*)) {
    // Noted before the names are compared, since during a probe no line matches.
    if (t_probing != nullptr) t_probing->push_back(Binding{kind, lineName, type, accepts});
    return name == lineName;
}
