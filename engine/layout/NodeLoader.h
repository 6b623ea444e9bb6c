#pragma once
#include "engine/base/Ref.h"

namespace lumen {

class Node;

// Makes the node for one entry of a layout file: the engine's own kinds,
// or a game class registered under its name.
class NodeLoader : public Ref {
public:
    virtual Node* createNode() = 0;

protected:
    ~NodeLoader() override = default;
};

// The loader of a class with a static create().
template <class T>
class ClassLoader : public NodeLoader {
public:
    static ClassLoader* loader() { return make<ClassLoader>(); }
    Node* createNode() override { return T::create(); }
};

}  // namespace lumen
