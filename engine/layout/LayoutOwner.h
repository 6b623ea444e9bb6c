#pragma once
#include <string>

#include <json/value.h>

#include "engine/actions/CallFunc.h"
#include "engine/ui/Button.h"

namespace lumen {

class Node;
class NodeLoader;
class Timelines;

using SEL_Menu = void (Ref::*)(Ref* sender);

// What the root node of a layout file offers the layout reader: handler
// resolution by name, member binding by name, custom properties, and the
// callback once the whole file is read. Every answer defaults to "none".
class LayoutOwner {
public:
    virtual ~LayoutOwner() = default;

    virtual SEL_Control resolveButtonHandler(Ref* /*target*/, const std::string& /*name*/) { return nullptr; }
    virtual SEL_Menu resolveMenuHandler(Ref* /*target*/, const std::string& /*name*/) { return nullptr; }
    // Handlers of timeline callback keyframes.
    virtual SEL_CallFuncN resolveCallback(Ref* /*target*/, const std::string& /*name*/) { return nullptr; }
    // Called for every node of the file that has a "name", in file order.
    virtual bool assignMember(Ref* /*target*/, const std::string& /*name*/, Node* /*node*/) { return false; }
    // Custom properties of a node ("props"); false refuses the property.
    virtual bool assignCustomProperty(Ref* /*target*/, const std::string& /*name*/, const Json::Value& /*value*/) {
        return false;
    }
    virtual void onNodeLoaded(Node* /*node*/, NodeLoader* /*loader*/) {}
    // The root of a layout nested in another one gets its own timelines.
    virtual void adoptTimelines(Timelines* /*timelines*/) {}
    // The animation manager this node keeps, if any (for tools and tests).
    virtual Timelines* ownTimelines() const { return nullptr; }
};

// Told when a named timeline of an animation manager has ended.
class TimelineDelegate {
public:
    virtual ~TimelineDelegate() = default;
    virtual void onTimelineDone(const std::string& name) = 0;
};

}  // namespace lumen
