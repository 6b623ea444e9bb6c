#include "LayoutRegistry.h"

namespace {
std::vector<LayoutRegistry::Entry>& registry() {
    static std::vector<LayoutRegistry::Entry> entries;  // filled before main, read by the layout test
    return entries;
}
}  // namespace

bool LayoutRegistry::add(const Entry& entry) {
    registry().push_back(entry);
    return true;
}

const std::vector<LayoutRegistry::Entry>& LayoutRegistry::entries() { return registry(); }
