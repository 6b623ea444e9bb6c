#pragma once
// The pattern every screen, popup, list row and small node of the game
// follows: its node tree comes from the layout file that bears its name,
// named members and button handlers are bound by name, and the file's
// animation manager plays its named timelines.
//
//   class HomePageLayer : public LayoutNode<HomePageLayer, lumen::Layer> {
//   public:
//       LAYOUT_CREATE(HomePageLayer)
//       bool assignMember(lumen::Ref* target, const std::string& name, lumen::Node* node) override;
//       lumen::SEL_Control resolveButtonHandler(lumen::Ref* target, const std::string& name) override;
//       ...
//   };
//   LAYOUT_LOADER(HomePageLayer)
//   LAYOUT_REGISTER(HomePageLayer, "HomePageLayer", "HomePageLayer", createCCBNodeAndAnmitionmanage)
//
//   bool HomePageLayer::assignMember(lumen::Ref* target, const std::string& name, lumen::Node* node) {
//       LAYOUT_MEMBERS_OF(target);
//       LAYOUT_MEMBER("title_ttf", lumen::Label, m_title);
//       return true;
//   }
//
// The registration line puts the class in the layout registry, whose test
// builds it from its packaged file and checks the file's names against the
// class's binding lines (Classes/README.md).
#include <string>

#include "LayoutProbe.h"
#include "LayoutRegistry.h"
#include "engine/base/Guard.h"
#include "engine/base/RefPtr.h"
#include "engine/layout/LayoutOwner.h"
#include "engine/layout/LayoutReader.h"
#include "engine/layout/NodeLoaderLibrary.h"
#include "engine/layout/Timelines.h"
#include "engine/platform/Log.h"

// Binds a layout member with its kind checked: a node of another kind (or
// none) leaves the member null and logs the check line of the caller.
template <class T>
void bindLayoutMember(lumen::RefPtr<T>& field, lumen::Node* node, const char* file, const char* function, int line) {
    T* typed = dynamic_cast<T*>(node);
    if (typed == nullptr) lumen::logCheck(file, function, line);
    field = typed;
}

// Whether a node is of the kind a member line expects.
template <class T>
bool isLayoutKind(lumen::Node* node) {
    return dynamic_cast<T*>(node) != nullptr;
}

template <class T, class Base>
class LayoutNode : public Base, public lumen::LayoutOwner, public lumen::TimelineDelegate {
public:
    // Builds T from a layout file (read as the class `className`), keeps the
    // file's animation manager with the node as its delegate. Null (and one
    // error line) when the file cannot be read.
    static T* createCCBNodeAndAnmitionmanage(const std::string& file, const std::string& className) {
        lumen::LayoutReader* reader = nullptr;
        T* node = readLayout(file, className, reader);
        if (node != nullptr) node->setAnimationManager(reader->timelines());
        return node;
    }

    // The older factory: the same tree, no animation manager kept.
    static T* openCCBIFileNode(const std::string& file, const std::string& className) {
        lumen::LayoutReader* reader = nullptr;
        return readLayout(file, className, reader);
    }

    // Loaders of the layout classes nested in T's file; a class with nested
    // files declares its own.
    static void registerNestedLoaders(lumen::NodeLoaderLibrary*) {}

    void setAnimationManager(lumen::Timelines* manager) {
        if (manager_ && manager_->delegate() == this) manager_->setDelegate(nullptr);
        manager_ = manager;
        if (manager_) manager_->setDelegate(this);
    }
    lumen::Timelines* getAnimationManager() const { return manager_.get(); }
    // Plays a named timeline of the layout; false when there is none.
    bool runTimeline(const std::string& name) { return manager_ && manager_->play(name); }

    void adoptTimelines(lumen::Timelines* timelines) override { setAnimationManager(timelines); }
    lumen::Timelines* ownTimelines() const override { return manager_.get(); }
    void onTimelineDone(const std::string&) override {}

    // Subclasses remove their observers first, then call this: the manager
    // stops reporting to a node that has left the stage.
    void onExit() override {
        if (manager_) manager_->setDelegate(nullptr);
        Base::onExit();
    }

protected:
    ~LayoutNode() override = default;

private:
    static T* readLayout(const std::string& file, const std::string& className, lumen::LayoutReader*& reader) {
        lumen::NodeLoaderLibrary* library = lumen::NodeLoaderLibrary::createDefault();
        library->registerLoader(className, lumen::ClassLoader<T>::loader());
        T::registerNestedLoaders(library);
        reader = lumen::LayoutReader::create(library);
        lumen::Node* root = reader->read(file, className);
        if (root == nullptr) return nullptr;
        T* node = dynamic_cast<T*>(root);
        if (node == nullptr) lumen::logError("layout %s did not give a %s", file.c_str(), className.c_str());
        return node;
    }

    lumen::RefPtr<lumen::Timelines> manager_;
};

// The static create of a layout class: construct, init, autorelease (null
// when init fails).
#define LAYOUT_CREATE(CLASS) \
    static CLASS* create() { return ::lumen::createNode<CLASS>(); }

// The companion loader, "<Class>Loader", for registering the class with a
// layout read (nested files, tools). Its LAYOUT_REGISTER line follows it.
#define LAYOUT_LOADER(CLASS)                                                      \
    class CLASS##Loader : public ::lumen::ClassLoader<CLASS> {                    \
    public:                                                                       \
        static CLASS##Loader* loader() { return ::lumen::make<CLASS##Loader>(); } \
    };

// Inside assignMember: other targets are accepted and ignored.
#define LAYOUT_MEMBERS_OF(TARGET) \
    if ((TARGET) != this) return true

// The binding lines: each compares the name it is asked for with its own
// (and tells a running LayoutProbe its name).
#define LAYOUT_MEMBER(NAME, TYPE, FIELD)                                                           \
    if (LayoutProbe::matches(name, NAME, LayoutProbe::Kind::Member, #TYPE, &isLayoutKind<TYPE>)) { \
        bindLayoutMember<TYPE>(FIELD, node, __FILE__, __func__, __LINE__);                         \
        return true;                                                                               \
    }

// Inside resolveButtonHandler / resolveCallback.
#define LAYOUT_HANDLERS_OF(TARGET) \
    if ((TARGET) != this) return nullptr

#define LAYOUT_HANDLER(NAME, METHOD) \
    if (LayoutProbe::matches(name, NAME, LayoutProbe::Kind::Handler)) return control_selector(METHOD)

#define LAYOUT_CALLBACK(NAME, METHOD) \
    if (LayoutProbe::matches(name, NAME, LayoutProbe::Kind::Callback)) return callfuncN_selector(METHOD)
