#pragma once
#include <vector>

#include "engine/layout/LayoutFileReport.h"

namespace lumen {

// While one lives, every layout read on its thread adds its reports to it:
// the file read, then each file nested in it, in reading order (collectors
// nest: the newest one of the thread gets them). For tests and tools that
// check layout classes against their files.
class LayoutReportCollector {
public:
    LayoutReportCollector();
    ~LayoutReportCollector();
    LayoutReportCollector(const LayoutReportCollector&) = delete;
    LayoutReportCollector& operator=(const LayoutReportCollector&) = delete;

    const std::vector<LayoutFileReport>& reports() const { return reports_; }
    void clear() { reports_.clear(); }

    // The reader's call at the end of a read (not of a nested one).
    static void record(const std::vector<LayoutFileReport>& reports);

private:
    LayoutReportCollector* previous_;
    std::vector<LayoutFileReport> reports_;
};

}  // namespace lumen
