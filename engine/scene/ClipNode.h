#pragma once
#include <string>

#include "engine/base/RefPtr.h"
#include "engine/scene/Node.h"

namespace lumen {

// Shows its children only where the stencil is drawn. It clips drawing
// only: touches are not clipped, and points convert through it as through
// any node. The stencil is drawn in this node's space; a stencil without a
// parent goes on and off the stage with this node, so its actions run.
class ClipNode : public Node {
public:
    explicit ClipNode(Node* stencil = nullptr) : stencil_(stencil) {}
    static ClipNode* create(Node* stencil = nullptr);

    Node* stencil() const { return stencil_.get(); }
    void setStencil(Node* stencil);
    bool inverted() const { return inverted_; }
    void setInverted(bool on) { inverted_ = on; }
    float alphaThreshold() const { return alphaThreshold_; }
    void setAlphaThreshold(float t) { alphaThreshold_ = t; }

    void onEnter() override;
    void onEnterDone() override;
    void onExit() override;
    void cleanup() override;

protected:
    std::string describe() const override;

private:
    // The stencil when this node is the one that stages it.
    Node* ownStencil() const;

    RefPtr<Node> stencil_;
    bool inverted_ = false;
    float alphaThreshold_ = 1;
};

}  // namespace lumen
