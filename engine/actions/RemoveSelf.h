#pragma once
#include "engine/actions/Action.h"

namespace lumen {

// Removes the node from its parent with cleanup (the rest of a sequence
// that holds this action ends with it).
class RemoveSelf : public ActionInstant {
public:
    static RemoveSelf* create();

protected:
    void perform() override;
};

}  // namespace lumen
