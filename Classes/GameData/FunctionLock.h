#pragma once
// Home-page features that stay locked below a role level, and the small lock
// badge ("n级解锁") that can mark one.
#include "engine/scene/Node.h"

namespace lumen {
class Label;
}

enum E_Function : int {
    E_Function_None = 0,
    E_Function_Tower = 1,   // the pass-level tower, from level 20
    E_Function_Snatch = 2,  // treasure snatching, from level 15
    E_Function_Arena = 3,   // the arena ranking, from level 10
};

class FunctionLock : public lumen::Node {
public:
    static FunctionLock* create() { return lumen::createNode<FunctionLock>(); }
    bool init() override;

    // True while the role's level is below the feature's unlock level; with
    // no role loaded yet the level counts as 0.
    static bool isFunctionLock(E_Function function);
    // The level a feature opens at (0 for one that is never locked).
    static int unlockLevel(E_Function function);

    void setFunctionType(E_Function function);
    E_Function getFunctionType() const { return function_; }
    lumen::Label* getLabel() const { return label_; }

protected:
    ~FunctionLock() override;

private:
    lumen::Label* label_ = nullptr;  // a child
    E_Function function_ = E_Function_None;
    bool sheetLoaded_ = false;
};
