/*
 * Turns a JSON layout file into a node tree with bound names and timelines. read parses the file
 * and makes the root, then walks the children depth first: a node is made, given its values, bound
 * to the root and only then given its children. A nested file gets a reader of its own, which
 * shares the node count and the nesting report with the top one. Timelines come after the tree,
 * because their tracks find nodes by the ids gathered on the way. The root's callback and the
 * autoplay timeline come last.
 */
#include "engine/layout/LayoutReader.h"

#include <cmath>
#include <cstring>
#include <memory>

#include "engine/base/Guard.h"
#include "engine/core/Engine.h"
#include "engine/layout/LayoutOwner.h"
#include "engine/layout/LayoutReportCollector.h"
#include "engine/layout/LayoutSpec.h"
#include "engine/platform/ParseJson.h"
#include "engine/scene/ColorLayer.h"
#include "engine/scene/Label.h"
#include "engine/scene/NinePatch.h"
#include "engine/scene/ParticleNode.h"
#include "engine/scene/Sprite.h"
#include "engine/ui/Button.h"

namespace lumen {

namespace {

// The top read has depth 0 and a reader at depth 8 opens no further file, so a chain holds at most
// nine files. This ends a file that nests itself.
constexpr int kMaxNesting = 8;
// The nodes one read may build, its nested files included: far above any
// real screen, and a file that names itself many times over stops here.
constexpr int kMaxNodes = 10000;
// Timelines last seconds; a duration past a day is not a timeline.
constexpr double kMaxTimelineSeconds = 24 * 3600.0;
// A key or callback may sit up to one frame past its timeline's end.
constexpr double kKeySlackSeconds = 1.0 / 60;

// Rounds to the nearest microsecond instead of cutting off: 1.0 / 60 becomes 16667, not 16666.
// Callers check first that the value is finite and in range.
int64_t micros(double seconds) { return static_cast<int64_t>(std::llround(seconds * 1e6)); }

// A button background: a sheet frame, or else an image file.
NinePatch* patch(const std::string& name) {
    // Null means that no background was named, which lets applyKind leave the button as it is.
    if (name.empty()) return nullptr;
    Engine* engine = Engine::current();
    if (engine != nullptr && engine->frames().find(name) != nullptr) return NinePatch::createWithFrameName(name);
    return NinePatch::create(name);
}

// Clamped before the cast, as converting an out-of-range double to a byte is undefined: 300 gives
// 255, -5 gives 0 and 127.9 gives 127.
uint8_t clampByte(double d) { return static_cast<uint8_t>(d < 0 ? 0 : d > 255 ? 255 : d); }

}  // namespace

LayoutReader* LayoutReader::create(NodeLoaderLibrary* library) { return make<LayoutReader>(library); }

Node* LayoutReader::read(const std::string& file, const std::string& rootClass) {
    Engine* engine = Engine::current();
    LM_GUARD(engine != nullptr && library_, nullptr);
    const std::string suffix = ".ccbi";
    bool hasSuffix =
        file.size() >= suffix.size() && file.compare(file.size() - suffix.size(), suffix.size(), suffix) == 0;
    // "menu" and "menu.ccbi" name the same file, and messages and reports show the full form.
    file_ = hasSuffix ? file : file + suffix;
    // Has to come before the file is opened. Names in nested File nodes come from layout data and
    // pass through here too.
    if (!Files::isSafeName(file_)) {
        logError("layout %s refused: the name leaves the game folders", file_.c_str());
        return nullptr;
    }
    // Only a top read starts the count again, so a reader can be used for several files. A nested
    // reader keeps the pointer to the counters of the read it belongs to.
    if (depth_ == 0) {
        own_ = Shared();
        shared_ = &own_;
    }
    if (shared_->nodes > kMaxNodes) return nullptr;  // reported once, by the top read
    std::string source = engine->files().readAll(file_);
    if (source.empty()) {
        logError("layout %s cannot be read", file_.c_str());
        return nullptr;
    }
    Json::Value doc;
    if (!parseJson(source, doc) || !doc.isObject() || !doc["root"].isObject()) {
        logError("layout %s is not a layout file", file_.c_str());
        return nullptr;
    }
    // These hold plain pointers into the previous tree and must not be used for the new one.
    root_ = nullptr;
    owner_ = nullptr;
    ids_.clear();
    report_.clear();
    LayoutSpec top(doc, file_, "");
    LayoutSpec rootSpec(doc["root"], file_, "root");
    NodeLoader* rootLoader = nullptr;
    Node* root = makeNode(rootSpec, true, rootClass, rootLoader);
    root_ = root;
    // Null when the root's class is not a LayoutOwner. The tree is still built, but handlers and
    // callbacks count as unresolved and custom properties are refused.
    owner_ = dynamic_cast<LayoutOwner*>(root);
    // Must be added before the first bind, which writes to report_.front(). Reports of nested
    // files go to the end, so the front stays this file's own.
    report_.push_back(LayoutFileReport{file_, rootClass, root, {}, {}, {}});
    // Holds the loader and the root until the read returns, since bind and onNodeLoaded run code
    // of the root's class in between.
    RefPtr<NodeLoader> keepLoader = rootLoader;
    RefPtr<Node> keepRoot = root;
    // The common values follow the kind's own, so a ColorLayer's "color" or "opacity" wins over
    // its "rgba". Binding precedes the children, so a parent's name is reported before theirs.
    applyKind(root, rootSpec);
    applyCommon(root, rootSpec);
    bind(root, rootSpec);
    addChildren(root, rootSpec);
    // Exactly 10000 nodes still pass. Past that, nested reads return null without a message and
    // the top read logs the one line and drops the tree.
    if (shared_->nodes > kMaxNodes) {
        if (depth_ == 0) logError("layout %s builds more than %d nodes: not built", file_.c_str(), kMaxNodes);
        return nullptr;
    }
    // A new manager for each file. It must exist before readTimelines, which adds to it.
    timelines_ = make<Timelines>(root);
    std::vector<LayoutSpec> timelines = top.objects("timelines");
    readTimelines(timelines);
    // By now members are bound and timelines are added, but none has been started by this read.
    // The loader is null if the root was built as a plain NinePatch.
    if (owner_ != nullptr) owner_->onNodeLoaded(root, rootLoader);
    // The first timeline marked for autoplay wins and later marks are ignored.
    for (const LayoutSpec& t : timelines) {
        bool autoplay = false;
        if (t.flag("autoplay", autoplay) && autoplay) {
            timelines_->play(t.text("name"));
            break;
        }
    }
    if (depth_ == 0) LayoutReportCollector::record(report_);
    return root;
}

// Looks for a loader by class first, then by kind. The root tries the caller's class, then the
// class in the file: with neither registered and kind "Sprite", the "Sprite" loader makes it. The
// loader used comes back through the last parameter.
Node* LayoutReader::makeNode(const LayoutSpec& spec, bool isRoot, const std::string& rootClass, NodeLoader*& loader) {
    // Counted before anything is made, so a node whose loader fails still uses up its share of the
    // limit.
    ++shared_->nodes;
    std::string kind = spec.text("kind");
    if (kind.empty()) kind = "Node";
    std::string ownClass = spec.text("class");
    std::string className = isRoot ? rootClass : ownClass;
    loader = className.empty() ? nullptr : library_->find(className);
    if (loader == nullptr && isRoot && !ownClass.empty()) loader = library_->find(ownClass);
    if (loader == nullptr && !className.empty()) {
        logDebug("layout %s: class %s has no loader, built as %s", file_.c_str(), className.c_str(), kind.c_str());
    }
    // Made with its image at creation, so it bypasses the library and leaves loader null. "frame"
    // goes before "file", and without a usable image an empty patch is made.
    if (loader == nullptr && kind == "NinePatch") {
        std::string image = !spec.text("frame").empty() ? spec.text("frame") : spec.text("file");
        NinePatch* node = patch(image);
        return node != nullptr ? node : createNode<NinePatch>();
    }
    if (loader == nullptr) loader = library_->find(kind);
    if (loader == nullptr) {
        logError("layout %s: unknown node kind %s", file_.c_str(), kind.c_str());
        // An unknown kind becomes a plain node so that its children still have a parent. If "Node"
        // has no loader either, Node::create below steps in.
        loader = library_->find("Node");
    }
    Node* node = loader != nullptr ? loader->createNode() : nullptr;
    if (node == nullptr) {
        logError("layout %s: the loader of %s made no node", file_.c_str(), className.c_str());
        node = Node::create();
    }
    return node;
}

void LayoutReader::addChildren(Node* parent, const LayoutSpec& spec) {
    for (const LayoutSpec& child : spec.objects("children")) {
        if (shared_->nodes > kMaxNodes) return;
        // build has already applied "z" and "tag" to the node, so they are read back from it for
        // addChild.
        if (Node* node = build(child)) parent->addChild(node, node->z(), node->tag());
    }
}

Node* LayoutReader::build(const LayoutSpec& spec) {
    // A File node has no object of its own: the root of the nested file takes its place in the
    // tree.
    if (spec.text("kind") == "File") return buildNested(spec);
    NodeLoader* loader = nullptr;
    Node* node = makeNode(spec, false, std::string(), loader);
    applyKind(node, spec);
    applyCommon(node, spec);
    bind(node, spec);
    addChildren(node, spec);
    return node;
}

Node* LayoutReader::buildNested(const LayoutSpec& spec) {
    Node* nested = nullptr;
    // Too deep a file is not opened. The message appears once per top read, however many branches
    // reach the limit, and an empty node stands in.
    if (depth_ >= kMaxNesting) {
        if (!shared_->deepReported) {
            logError("layout %s: files nested too deep at %s", file_.c_str(), spec.text("file").c_str());
            shared_->deepReported = true;
        }
    } else {
        // A separate reader, because read resets root_, owner_ and ids_, which this file still
        // needs for its remaining nodes.
        auto* reader = make<LayoutReader>(library_.get());
        reader->depth_ = depth_ + 1;
        reader->shared_ = shared_;
        nested = reader->read(spec.text("file"), spec.text("class"));
        // The nested root is offered its timelines because the outer reader does not keep them.
        // The cast gives null for a failed read, so that case is skipped.
        if (auto* owner = dynamic_cast<LayoutOwner*>(nested)) owner->adoptTimelines(reader->timelines());
        if (nested != nullptr) report_.insert(report_.end(), reader->report().begin(), reader->report().end());
    }
    if (nested == nullptr) {
        ++shared_->nodes;
        nested = Node::create();  // keeps the tree's shape
    }
    // The File node's values are applied over those the nested file gave its root. bind uses this
    // reader's owner, so the File node's name and handler belong to the outer root, while names
    // inside the nested file were bound to the nested one.
    applyCommon(nested, spec);
    bind(nested, spec);
    return nested;
}

// Chooses by the type of the object made, not by the "kind" text, so a registered class derived
// from Sprite gets the sprite values as well.
void LayoutReader::applyKind(Node* node, const LayoutSpec& spec) {
    if (auto* sprite = dynamic_cast<Sprite*>(node)) {
        std::string frame = spec.text("frame");
        std::string file = spec.text("file");
        if (!frame.empty()) {
            sprite->setFrameName(frame);
        } else if (!file.empty()) {
            // A missing image is reported once, by the cache.
            if (Texture* texture = Engine::current()->textures().load(file)) sprite->setTexture(texture);
        }
        if (spec.text("blend") == "additive") sprite->setBlend(BlendFunc::additive());
    } else if (auto* label = dynamic_cast<Label*>(node)) {
        // Tested for presence, as text gives "" for an absent key and that would overwrite the
        // label's default font.
        if (spec.value().isMember("font")) label->setFontName(spec.text("font"));
        double size = 0;
        if (spec.number("fontSize", size)) label->setFontSize(static_cast<float>(size));
        label->setString(spec.text("text"));
        float w = 0, h = 0;
        if (spec.pair("dimensions", w, h)) label->setFixedSize(Size(w, h));
    } else if (auto* button = dynamic_cast<Button*>(node)) {
        button->setTitle(spec.text("title"));
        if (NinePatch* bg = patch(spec.text("bg"))) {
            button->setBackground(Button::State::Normal, bg);
            // The button takes its size from the normal background; the highlighted one does not
            // change it.
            button->setPreferredSize(bg->preferredSize());
        }
        if (NinePatch* bg = patch(spec.text("bgHighlighted"))) button->setBackground(Button::State::Highlighted, bg);
        bool on = false;
        if (spec.flag("zoomOnTouchDown", on)) button->setZoomOnTouchDown(on);
        if (spec.flag("enabled", on)) button->setEnabled(on);
    } else if (auto* particle = dynamic_cast<ParticleNode*>(node)) {
        particle->setFile(spec.text("file"));
    }
    // Outside the chain above, so it is tested whichever branch was taken. The first three numbers
    // are the colour and the fourth the opacity.
    if (auto* layer = dynamic_cast<ColorLayer*>(node)) {
        uint8_t rgba[4];
        if (spec.bytes("rgba", 4, rgba)) {
            layer->setColor(Color3B(rgba[0], rgba[1], rgba[2]));
            layer->setOpacity(rgba[3]);
        }
    }
}

// A getter returns false for an absent or refused value, and the node then keeps what it had, so a
// shared local never leaks from one property into the next.
void LayoutReader::applyCommon(Node* node, const LayoutSpec& spec) {
    float x = 0, y = 0;
    int i = 0;
    double d = 0;
    bool on = false;
    if (spec.integer("tag", i)) node->setTag(i);
    if (spec.integer("z", i)) node->setZ(i);
    if (spec.pair("pos", x, y)) node->setPosition(x, y);
    if (spec.pair("size", x, y)) node->setContentSize(Size(x, y));
    if (spec.pair("anchor", x, y)) node->setAnchor(Point(x, y));
    // The common scale goes first, so that "scaleX" or "scaleY" can then change one axis.
    if (spec.number("scale", d)) node->setScale(static_cast<float>(d));
    if (spec.number("scaleX", d)) node->setScaleX(static_cast<float>(d));
    if (spec.number("scaleY", d)) node->setScaleY(static_cast<float>(d));
    if (spec.number("rotation", d)) node->setRotation(static_cast<float>(d));
    if (spec.number("opacity", d)) node->setOpacity(clampByte(d));
    uint8_t color[3];
    if (spec.bytes("color", 3, color)) node->setColor(Color3B(color[0], color[1], color[2]));
    if (spec.flag("visible", on)) node->setVisible(on);
    if (spec.flag("ignoreAnchor", on)) node->setIgnoresAnchorForPosition(on);
    node->setCascadesOpacity(true);
    node->setCascadesColor(true);
    std::string id = spec.text("id");
    node->setLayoutNames(spec.text("name"), id);
    // Filled while the tree is built and read by readTimelines. Nodes inside a nested file are
    // listed in that file's reader, so tracks here reach only its root, through the File node's
    // own id.
    if (!id.empty()) ids_.emplace_back(id, node);
}

void LayoutReader::bind(Node* node, const LayoutSpec& spec) {
    std::string handler = spec.text("handler");
    auto* button = dynamic_cast<Button*>(node);
    if (!handler.empty() && button != nullptr) {
        unsigned events = 0;
        // The numbers are bit masks joined together: [1, 4] gives 5. An element that is not an
        // unsigned integer adds nothing, and an empty result falls back to kUpInside.
        for (const auto& e : spec.list("events")) events |= e.isUInt() ? e.asUInt() : 0;
        if (events == 0) events = kUpInside;
        // The handler is looked up on the root and also called on it; the button only stores the
        // pair. On a node that is no Button the name is ignored.
        SEL_Control selector = owner_ != nullptr ? owner_->resolveButtonHandler(root_, handler) : nullptr;
        if (selector != nullptr) {
            button->addHandler(root_, selector, events, handler);
        } else {
            logDebug("layout %s: no handler %s", file_.c_str(), handler.c_str());
            report_.front().unresolvedHandlers.push_back(handler);
        }
    }
    std::string menuHandler = spec.text("menuHandler");
    if (!menuHandler.empty()) {
        // Menus are not built: the name is only resolved.
        if (owner_ == nullptr || owner_->resolveMenuHandler(root_, menuHandler) == nullptr) {
            report_.front().unresolvedHandlers.push_back(menuHandler);
        }
    }
    const Json::Value& props = spec.object("props");
    for (const auto& key : props.getMemberNames()) {
        // The target passed here is the node that has the property, while members and handlers
        // pass the root.
        if (owner_ == nullptr || !owner_->assignCustomProperty(node, key, props[key])) {
            logError("layout %s: custom property %s refused", file_.c_str(), key.c_str());
        }
    }
    std::string name = spec.text("name");
    if (name.empty()) return;
    // Listed before the owner is asked, so the report shows the name whether or not the root takes
    // it.
    report_.front().members.push_back(LayoutFileReport::Member{name, node});
    if (owner_ != nullptr) owner_->assignMember(root_, name, node);
}

// A key or callback time: from 0 to a frame past the timeline's end.
bool LayoutReader::keyTime(const LayoutSpec& spec, const Json::Value& at, double duration, const char* what,
                           int64_t& out) const {
    // Checked before micros, which needs a finite value. With a duration of 1 second, times up to
    // about 1.0167 are accepted. On false, out is left unset and the caller skips the element.
    if (!at.isNumeric() || at.isBool() || !std::isfinite(at.asDouble()) || at.asDouble() < 0 ||
        at.asDouble() > duration + kKeySlackSeconds) {
        spec.refuse(what, "has a time outside its timeline");
        return false;
    }
    out = micros(at.asDouble());
    return true;
}

void LayoutReader::readTimelines(const std::vector<LayoutSpec>& list) {
    auto findNode = [this](const std::string& id) -> Node* {
        // The first node with an id wins if the id appears twice. Empty ids are not stored, so a
        // track without "node" finds nothing.
        for (const auto& entry : ids_) {
            if (entry.first == id) return entry.second;
        }
        return nullptr;
    };
    for (const LayoutSpec& spec : list) {
        Timelines::Timeline timeline;
        timeline.name = spec.text("name");
        double duration = 0;
        spec.number("duration", duration);
        // An absent duration stays 0 and is accepted. A bad one drops the whole timeline, since
        // key times could not be checked against it.
        if (!std::isfinite(duration) || duration < 0 || duration > kMaxTimelineSeconds) {
            spec.refuse("duration", "is not a time from 0 to a day: the timeline is left out");
            continue;
        }
        timeline.duration = micros(duration);
        for (const auto& cb : spec.list("callbacks")) {
            if (!cb.isArray() || cb.size() < 2 || !cb[1].isString()) {
                spec.refuse("callbacks", "has an element that is not [time, name]");
                continue;
            }
            Timelines::Callback callback;
            if (!keyTime(spec, cb[0], duration, "callbacks", callback.at)) continue;
            callback.name = cb[1].asString();
            callback.selector = owner_ != nullptr ? owner_->resolveCallback(root_, callback.name) : nullptr;
            // An unresolved callback is reported but still added, with a null selector beside its
            // name.
            if (callback.selector == nullptr) {
                logDebug("layout %s: no callback %s", file_.c_str(), callback.name.c_str());
                report_.front().unresolvedCallbacks.push_back(callback.name);
            }
            timeline.callbacks.push_back(callback);
        }
        for (const LayoutSpec& t : spec.objects("tracks")) {
            Timelines::Track track;
            std::string nodeId = t.text("node");
            track.node = findNode(nodeId);
            std::string prop = t.text("prop");
            static const std::pair<const char*, Timelines::Prop> props[] = {
                {"opacity", Timelines::Prop::Opacity}, {"pos", Timelines::Prop::Position},
                {"scale", Timelines::Prop::Scale},     {"rotation", Timelines::Prop::Rotation},
                {"color", Timelines::Prop::Color},     {"visible", Timelines::Prop::Visible},
                {"frame", Timelines::Prop::Frame}};
            bool known = false;
            for (const auto& p : props) {
                if (prop == p.first) {
                    track.prop = p.second;
                    known = true;
                }
            }
            // Only this track is skipped; the timeline keeps its others.
            if (track.node == nullptr || !known) {
                logError("layout %s: timeline %s has a track on %s/%s that matches nothing", file_.c_str(),
                         timeline.name.c_str(), nodeId.c_str(), prop.c_str());
                continue;
            }
            // The root is left without a counted reference: it may keep these timelines itself,
            // and the two would then hold each other alive.
            if (track.node != root_) track.keep = track.node;
            for (const auto& k : t.list("keys")) {
                if (!k.isArray() || k.size() < 2) {
                    t.refuse("keys", "has an element that is not [time, value]");
                    continue;
                }
                Timelines::Key key;
                if (!keyTime(t, k[0], duration, "keys", key.at)) continue;
                const Json::Value& v = k[1];
                auto number = [](const Json::Value& n) { return n.isNumeric() ? n.asDouble() : 0.0; };
                // An array fills up to three numbers, so [10, 20] sets the first two. A single
                // number goes into all three: a scale key of 2 becomes 2, 2, 2 and so covers both
                // axes. An element that is not a number counts as 0.
                if (v.isArray()) {
                    for (Json::ArrayIndex i = 0; i < v.size() && i < 3; ++i) key.v[i] = number(v[i]);
                } else {
                    key.v[0] = key.v[1] = key.v[2] = number(v);
                }
                // The value is stored as numbers, flag and text side by side, whatever the
                // property is. The forms that do not fit stay false or empty.
                key.on = v.isBool() && v.asBool();
                key.frame = v.isString() ? v.asString() : std::string();
                track.keys.push_back(key);
            }
            timeline.tracks.push_back(std::move(track));
        }
        timelines_->add(std::move(timeline));
    }
}

}  // namespace lumen
