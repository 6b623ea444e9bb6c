#pragma once
#include <string>
#include <vector>

namespace lumen {
class Node;
}

// Every layout-built class of the game with the layout file it is built from,
// so that one test builds each the way the game does and compares the class
// with its file. A class registers with one LAYOUT_REGISTER line next to its
// LAYOUT_LOADER line; a class built from several files has a line per file.
class LayoutRegistry {
public:
    struct Entry {
        std::string className;    // the C++ class
        std::string file;         // its layout file, without ".ccbi"
        std::string readAs;       // the class name the file is read as
        std::string factory;      // createCCBNodeAndAnmitionmanage or openCCBIFileNode
        lumen::Node* (*build)();  // that factory called with the file and the name
    };

    static bool add(const Entry& entry);
    // In registration order (the order the program's files are set up in).
    static const std::vector<Entry>& entries();
};

#define LAYOUT_REGISTRY_JOIN2(A, B) A##B
#define LAYOUT_REGISTRY_JOIN(A, B) LAYOUT_REGISTRY_JOIN2(A, B)

// Registers CLASS as built by CLASS::FACTORY(FILE, READ_AS), e.g.
//   LAYOUT_REGISTER(AlertOneButtonNode, "AlertOneButtonLayer", "AlertOneButtonLayer",
//                   createCCBNodeAndAnmitionmanage)
#define LAYOUT_REGISTER(CLASS, FILE, READ_AS, FACTORY)                                              \
    inline const bool LAYOUT_REGISTRY_JOIN(CLASS##_registered_at_, __LINE__) = LayoutRegistry::add( \
        {#CLASS, FILE, READ_AS, #FACTORY, []() -> ::lumen::Node* { return CLASS::FACTORY(FILE, READ_AS); }});
