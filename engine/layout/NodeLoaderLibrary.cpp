/*
 * Fills and searches a table from kind name to loader. createDefault() builds a new library
 * holding the engine's kinds; a game then adds its own classes with registerLoader(), and a lookup
 * by find() yields the loader whose createNode() makes the node.
 */
#include "engine/layout/NodeLoaderLibrary.h"

#include "engine/base/Guard.h"
#include "engine/scene/ColorLayer.h"
#include "engine/scene/Label.h"
#include "engine/scene/Layer.h"
#include "engine/scene/NinePatch.h"
#include "engine/scene/ParticleNode.h"
#include "engine/scene/Sprite.h"
#include "engine/ui/Button.h"

namespace lumen {

namespace {
// Serves the kinds that need no arguments; ColorLayer and Label have their own loaders because
// they are made through their create().
template <class T>
class KindLoader : public NodeLoader {
public:
    // The lumen:: prefix is needed: unqualified, the name would find this member, which is not a
    // template.
    Node* createNode() override { return lumen::createNode<T>(); }
};

class ColorLayerLoader : public NodeLoader {
public:
    // Starts with all four channels at zero, so the layer shows no colour until one is set.
    Node* createNode() override { return ColorLayer::create(Color4B(0, 0, 0, 0)); }
};

class LabelLoader : public NodeLoader {
public:
    Node* createNode() override { return Label::create(); }
};
}  // namespace

NodeLoaderLibrary* NodeLoaderLibrary::createDefault() {
    auto* library = make<NodeLoaderLibrary>();
    library->registerLoader("Node", make<KindLoader<Node>>());
    library->registerLoader("Layer", make<KindLoader<Layer>>());
    library->registerLoader("ColorLayer", make<ColorLayerLoader>());
    library->registerLoader("Sprite", make<KindLoader<Sprite>>());
    library->registerLoader("NinePatch", make<KindLoader<NinePatch>>());
    library->registerLoader("Label", make<LabelLoader>());
    library->registerLoader("Button", make<KindLoader<Button>>());
    library->registerLoader("Particle", make<KindLoader<ParticleNode>>());
    return library;
}

// A name registered twice keeps the later loader, so a game class can take over an engine kind
// such as "Label" in this library. The table holds a reference to the loader.
void NodeLoaderLibrary::registerLoader(const std::string& name, NodeLoader* loader) {
    LM_GUARD(loader != nullptr && !name.empty());
    loaders_[name] = loader;
}

NodeLoader* NodeLoaderLibrary::find(const std::string& name) const {
    auto found = loaders_.find(name);
    return found == loaders_.end() ? nullptr : found->second.get();
}

}  // namespace lumen
