#pragma once
#include <string>

#include "engine/scene/Node.h"

namespace lumen {

// A particle effect of a layout; only its visibility matters here.
class ParticleNode : public Node {
public:
    static ParticleNode* create(const std::string& file = std::string());
    const std::string& file() const { return file_; }
    void setFile(const std::string& file) { file_ = file; }

protected:
    std::string describe() const override;

private:
    std::string file_;
};

}  // namespace lumen
