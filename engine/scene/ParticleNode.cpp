/*
 * Creates a particle node that just stores its file name, which describe reports unless it is
 * empty.
 */
#include "engine/scene/ParticleNode.h"

namespace lumen {

ParticleNode* ParticleNode::create(const std::string& file) {
    ParticleNode* node = createNode<ParticleNode>();
    node->setFile(file);
    return node;
}

std::string ParticleNode::describe() const { return file_.empty() ? std::string() : "file=" + file_; }

}  // namespace lumen
