/*
 * Keeps a stack of collectors per thread: a new one remembers the one before it and restores it
 * when destroyed, so collectors must end in reverse order.
 */
#include "engine/layout/LayoutReportCollector.h"

namespace lumen {

namespace {
thread_local LayoutReportCollector* t_current = nullptr;
}  // namespace

LayoutReportCollector::LayoutReportCollector() : previous_(t_current) { t_current = this; }

LayoutReportCollector::~LayoutReportCollector() { t_current = previous_; }

void LayoutReportCollector::record(const std::vector<LayoutFileReport>& reports) {
    if (t_current == nullptr) return;
    t_current->reports_.insert(t_current->reports_.end(), reports.begin(), reports.end());
}

}  // namespace lumen
