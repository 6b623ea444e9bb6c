#pragma once
#include <cstddef>

#include "engine/scene/Node.h"

namespace lumen {

// A cell of a table view; the table sets its index and position.
class TableViewCell : public Node {
public:
    static constexpr size_t kNoIndex = static_cast<size_t>(-1);
    static TableViewCell* create();

    size_t index() const { return index_; }
    void setIndex(size_t index) { index_ = index; }
    void reset() { index_ = kNoIndex; }

private:
    size_t index_ = kNoIndex;
};

}  // namespace lumen
