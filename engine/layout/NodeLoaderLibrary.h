#pragma once
#include <string>
#include <unordered_map>

#include "engine/base/RefPtr.h"
#include "engine/layout/NodeLoader.h"

namespace lumen {

// The loaders a layout read may use, by class or kind name.
class NodeLoaderLibrary : public Ref {
public:
    // The engine's kinds: Node, Layer, ColorLayer, Sprite, NinePatch, Label,
    // Button, Particle.
    static NodeLoaderLibrary* createDefault();

    void registerLoader(const std::string& name, NodeLoader* loader);
    NodeLoader* find(const std::string& name) const;

private:
    std::unordered_map<std::string, RefPtr<NodeLoader>> loaders_;
};

}  // namespace lumen
