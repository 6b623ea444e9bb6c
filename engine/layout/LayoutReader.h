#pragma once
#include <string>

#include <json/value.h>

#include "engine/base/RefPtr.h"
#include "engine/layout/LayoutFileReport.h"
#include "engine/layout/LayoutSpec.h"
#include "engine/layout/NodeLoaderLibrary.h"
#include "engine/layout/Timelines.h"

namespace lumen {

class LayoutOwner;

// Builds a node tree from a layout file ("<name>.ccbi", JSON text of our
// own, found through the search paths; the format is in the README).
//
// The root is made by the loader registered under the class name the
// caller passes, so one file can be read as several classes. Other nodes
// whose "class" has a registered loader are made by it; otherwise by their
// "kind". In file order each node's button handler is resolved by name on
// the root and each "name" is bound through the root's member assigner;
// custom properties go to the root. Then the root's node-loaded callback
// runs and the timeline marked "autoplay" starts (its end is reported at a
// later frame, never during the read). A "File" node reads another layout
// whose members bind to its own root.
//
// Each read also reports what the files gave their roots: the named nodes
// and the handler and callback names a root did not resolve (`report`, and
// any LayoutReportCollector of the thread).
class LayoutReader : public Ref {
public:
    explicit LayoutReader(NodeLoaderLibrary* library) : library_(library) {}
    static LayoutReader* create(NodeLoaderLibrary* library);

    // Null, with one error line, when the file is missing or unreadable, or
    // when it builds more than 10,000 nodes with its nested files. A value
    // of the wrong kind is refused with an error line naming the element
    // and reads as absent; a timeline key outside its timeline is left out.
    Node* read(const std::string& file, const std::string& rootClass);
    // The animation manager of the last file read (null before).
    Timelines* timelines() const { return timelines_.get(); }
    NodeLoaderLibrary* library() const { return library_.get(); }
    // The last read's reports: its file first, then the files nested in it.
    const std::vector<LayoutFileReport>& report() const { return report_; }

private:
    Node* build(const LayoutSpec& spec);
    Node* buildNested(const LayoutSpec& spec);
    void addChildren(Node* parent, const LayoutSpec& spec);
    Node* makeNode(const LayoutSpec& spec, bool isRoot, const std::string& rootClass, NodeLoader*& loader);
    void applyKind(Node* node, const LayoutSpec& spec);
    void applyCommon(Node* node, const LayoutSpec& spec);
    void bind(Node* node, const LayoutSpec& spec);
    void readTimelines(const std::vector<LayoutSpec>& list);
    bool keyTime(const LayoutSpec& spec, const Json::Value& at, double duration, const char* what, int64_t& out) const;

    RefPtr<NodeLoaderLibrary> library_;
    RefPtr<Timelines> timelines_;
    Node* root_ = nullptr;
    LayoutOwner* owner_ = nullptr;
    std::string file_;
    int depth_ = 0;
    // What one top-level read and its nested files share: the nodes built,
    // and whether the nesting limit was reported (once per read).
    struct Shared {
        int nodes = 0;
        bool deepReported = false;
    };
    Shared own_;
    Shared* shared_ = &own_;
    std::vector<std::pair<std::string, Node*>> ids_;
    std::vector<LayoutFileReport> report_;
};

}  // namespace lumen
