#pragma once
#include <string>

namespace lumen {

class Node;

// A deterministic text of a subtree, one line per node, for the demo and
// for failure output:
//   Scene z=0 tag=-1 pos=(0,0) size=(320x480) visible op=255 actions=0 timers=0
std::string dumpTree(const Node* root);

}  // namespace lumen
