#pragma once
#include <string>
#include <vector>

namespace lumen {
class Node;
}

// What a layout-built class binds by name: its members with their node
// kinds, its button handlers and its timeline callbacks. The binding lines of
// LayoutNode.h (LAYOUT_MEMBER, LAYOUT_HANDLER, LAYOUT_CALLBACK) tell the probe
// their names while it runs; it runs the class's member assigner and
// resolvers once, with the node as target and a name that matches no line,
// so every line is passed and nothing is bound.
class LayoutProbe {
public:
    enum class Kind { Member, Handler, Callback };
    struct Binding {
        Kind kind;
        std::string name;
        std::string type;                         // a member's node class, as written on its line
        bool (*accepts)(lumen::Node*) = nullptr;  // whether a node is of that class (members only)
    };

    // The bindings of the node's class, in the order of its lines; none for
    // a node that is not a layout owner.
    static std::vector<Binding> bindingsOf(lumen::Node* node);

    // One binding line: whether it is the line of `name`. While a probe runs
    // on this thread it also notes the line.
    static bool matches(const std::string& name, const char* lineName, Kind kind, const char* type = "",
                        bool (*accepts)(lumen::Node*) = nullptr);
};
