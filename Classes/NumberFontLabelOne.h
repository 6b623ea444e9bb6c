#pragma once
#include "engine/scene/Node.h"

// A number drawn with the digit images "red_0.png" to "red_9.png" of the
// sheet "number_image.plist", each at 0.6 of its size.
class NumberFontLabelOne : public lumen::Node {
public:
    static NumberFontLabelOne* create() { return lumen::createNode<NumberFontLabelOne>(); }
    bool init() override;
    // Shows n; a negative value shows 0.
    void upload_value(int n);

protected:
    ~NumberFontLabelOne() override = default;
};
