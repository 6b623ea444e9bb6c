/*
 * Carries a parentless stencil on and off the stage together with the node that clips by it.
 * `ownStencil` selects such a stencil; one with a parent is left to its own tree. On entering, the
 * node goes first and the stencil follows; on leaving, the stencil goes first.
 */
#include "engine/scene/ClipNode.h"

namespace lumen {

ClipNode* ClipNode::create(Node* stencil) { return createNode<ClipNode>(stencil); }

Node* ClipNode::ownStencil() const {
    Node* stencil = stencil_.get();
    return stencil != nullptr && stencil->parent() == nullptr ? stencil : nullptr;
}

void ClipNode::setStencil(Node* stencil) {
    if (stencil == stencil_.get()) return;
    // Holds the old stencil until its `onExit` has run, since the assignment below may drop the
    // last other reference.
    RefPtr<Node> old = stencil_;
    stencil_ = stencil;
    if (!onStage()) return;
    if (old && old->parent() == nullptr && old->onStage()) old->onExit();
    if (Node* own = ownStencil()) {
        if (!own->onStage()) {
            own->onEnter();
            // Tested again because `onEnterDone` is due just when `onEnter` has really put the
            // stencil on stage.
            if (own->onStage()) own->onEnterDone();
        }
    }
}

void ClipNode::onEnter() {
    Node::onEnter();
    Node* own = ownStencil();
    if (own != nullptr && onStage() && !own->onStage()) own->onEnter();
}

void ClipNode::onEnterDone() {
    Node::onEnterDone();
    Node* own = ownStencil();
    if (own != nullptr && own->onStage()) own->onEnterDone();
}

void ClipNode::onExit() {
    Node* own = ownStencil();
    if (own != nullptr && own->onStage()) own->onExit();
    Node::onExit();
}

void ClipNode::cleanup() {
    Node::cleanup();
    if (Node* own = ownStencil()) own->cleanup();
}

std::string ClipNode::describe() const {
    std::string text = "stencil=" + (stencil_ ? stencil_->kindName() : std::string("none"));
    return inverted_ ? text + " inverted" : text;
}

}  // namespace lumen
