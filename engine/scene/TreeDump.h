#pragma once
#include <string>

namespace lumen {

class Node;

// A deterministic text of a subtree, one line per node, for the demo and
// for failure output: class, layout member name, z, tag, position, size,
// visibility, opacity, the node's own detail (text, frame), running actions
// and timers:
//   Label "title_ttf" z=0 tag=-1 pos=(160,440) size=(56x16.8) visible op=255 text="Home" actions=0 timers=0
std::string dumpTree(const Node* root);

}  // namespace lumen
