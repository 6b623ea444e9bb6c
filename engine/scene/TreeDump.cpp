/*
 * Walks a subtree depth first, a parent before its children, and gathers one line per node in a
 * single string that the recursion passes along by reference. Each level indents by two spaces,
 * and a null root gives an empty string.
 */
#include "engine/scene/TreeDump.h"

#include <cstdio>

#include "engine/scene/Node.h"

namespace lumen {

namespace {
void dumpInto(const Node* node, int depth, std::string& out) {
    char line[256];
    Point p = node->position();
    Size s = node->contentSize();
    std::snprintf(line, sizeof line, " z=%d tag=%d pos=(%g,%g) size=(%gx%g) %s op=%d", node->z(), node->tag(),
                  static_cast<double>(p.x), static_cast<double>(p.y), static_cast<double>(s.width),
                  static_cast<double>(s.height), node->visible() ? "visible" : "hidden", node->opacity());
    out.append(static_cast<size_t>(depth) * 2, ' ');
    out += node->kindName();
    if (!node->layoutName().empty()) out += " \"" + node->layoutName() + "\"";
    out += line;
    std::string detail = node->describe();
    if (!detail.empty()) out += " " + detail;
    // The buffer is free again once its first text is appended. Names and detail skip it and go
    // straight to the string, so its 256 bytes don't limit their length.
    std::snprintf(line, sizeof line, " actions=%zu timers=%zu\n", node->runningActionCount(), node->timerCount());
    out += line;
    for (const Node* child : node->children()) dumpInto(child, depth + 1, out);
}
}  // namespace

std::string dumpTree(const Node* root) {
    std::string out;
    if (root != nullptr) dumpInto(root, 0, out);
    return out;
}

}  // namespace lumen
