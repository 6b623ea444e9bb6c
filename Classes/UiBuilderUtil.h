#pragma once
#include <string>

namespace lumen {
class Array;
class Node;
class NodeLoader;
class NodeLoaderLibrary;
}  // namespace lumen

// Reading a layout with loaders chosen by the caller; keeps no animation
// manager.
class UiBuilderUtil {
public:
    static lumen::Node* openCCBIFileNode(const std::string& file, const std::string& className,
                                         lumen::NodeLoader* loader);
    // Also registers each {"key": name, "loader": NodeLoader} of the array.
    static lumen::Node* openCCBIFileNode(const std::string& file, const std::string& className,
                                         lumen::NodeLoader* loader, lumen::Array* loaders);
    // A new default library with the loader registered under the name.
    static lumen::NodeLoaderLibrary* registerCCNodeLoaderFor(const std::string& name, lumen::NodeLoader* loader);
};
