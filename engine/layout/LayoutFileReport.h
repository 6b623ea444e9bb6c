#pragma once
#include <string>
#include <vector>

#include "engine/base/RefPtr.h"
#include "engine/scene/Node.h"

namespace lumen {

// What one layout file gave its root when it was read: every named node, and
// the handler and callback names that the root did not resolve. Tools and
// tests compare it with what the root's class binds.
struct LayoutFileReport {
    struct Member {
        std::string name;
        RefPtr<Node> node;
    };

    std::string file;       // as found, with ".ccbi"
    std::string rootClass;  // the class name the file was read as
    RefPtr<Node> root;
    std::vector<Member> members;                   // in file order
    std::vector<std::string> unresolvedHandlers;   // button and menu handler names
    std::vector<std::string> unresolvedCallbacks;  // timeline callback names
};

}  // namespace lumen
