#include "engine/layout/LayoutReader.h"

#include <cmath>
#include <cstring>
#include <memory>

#include "engine/base/Guard.h"
#include "engine/core/Engine.h"
#include "engine/layout/LayoutOwner.h"
#include "engine/layout/LayoutReportCollector.h"
#include "engine/platform/ParseJson.h"
#include "engine/scene/ColorLayer.h"
#include "engine/scene/Label.h"
#include "engine/scene/NinePatch.h"
#include "engine/scene/ParticleNode.h"
#include "engine/scene/Sprite.h"
#include "engine/ui/Button.h"

namespace lumen {

namespace {

constexpr int kMaxNesting = 8;

// A member of a layout object; null when the value is not an object, so a
// file of the wrong shape reads as defaults instead of failing the read.
const Json::Value& field(const Json::Value& object, const char* key) {
    static const Json::Value kNull;
    if (!object.isObject()) return kNull;
    const Json::Value* member = object.find(key, key + std::strlen(key));
    return member != nullptr ? *member : kNull;
}

float number(const Json::Value& v, float fallback = 0) {
    return v.isNumeric() ? static_cast<float>(v.asDouble()) : fallback;
}

bool pair(const Json::Value& v, float& x, float& y) {
    if (!v.isArray() || v.size() < 2 || !v[0].isNumeric() || !v[1].isNumeric()) return false;
    x = static_cast<float>(v[0].asDouble());
    y = static_cast<float>(v[1].asDouble());
    return true;
}

uint8_t byte(const Json::Value& v) {
    double d = v.isNumeric() ? v.asDouble() : 0;
    return static_cast<uint8_t>(d < 0 ? 0 : d > 255 ? 255 : d);
}

std::string text(const Json::Value& spec, const char* key) {
    const Json::Value& v = field(spec, key);
    return v.isString() ? v.asString() : std::string();
}

int64_t micros(double seconds) { return static_cast<int64_t>(std::llround(seconds * 1e6)); }

// A button background: a sheet frame, or else an image file.
NinePatch* patch(const std::string& name) {
    if (name.empty()) return nullptr;
    Engine* engine = Engine::current();
    if (engine != nullptr && engine->frames().find(name) != nullptr) return NinePatch::createWithFrameName(name);
    return NinePatch::create(name);
}

}  // namespace

LayoutReader* LayoutReader::create(NodeLoaderLibrary* library) { return make<LayoutReader>(library); }

Node* LayoutReader::read(const std::string& file, const std::string& rootClass) {
    Engine* engine = Engine::current();
    LM_GUARD(engine != nullptr && library_, nullptr);
    const std::string suffix = ".ccbi";
    bool hasSuffix =
        file.size() >= suffix.size() && file.compare(file.size() - suffix.size(), suffix.size(), suffix) == 0;
    file_ = hasSuffix ? file : file + suffix;
    if (!Files::isSafeName(file_)) {
        logError("layout %s refused: the name leaves the game folders", file_.c_str());
        return nullptr;
    }
    std::string source = engine->files().readAll(file_);
    if (source.empty()) {
        logError("layout %s cannot be read", file_.c_str());
        return nullptr;
    }
    Json::Value doc;
    if (!parseJson(source, doc) || !doc.isObject() || !field(doc, "root").isObject()) {
        logError("layout %s is not a layout file", file_.c_str());
        return nullptr;
    }
    root_ = nullptr;
    owner_ = nullptr;
    ids_.clear();
    report_.clear();
    NodeLoader* rootLoader = nullptr;
    Node* root = makeNode(field(doc, "root"), true, rootClass, rootLoader);
    root_ = root;
    owner_ = dynamic_cast<LayoutOwner*>(root);
    report_.push_back(LayoutFileReport{file_, rootClass, root, {}, {}, {}});
    RefPtr<NodeLoader> keepLoader = rootLoader;
    applyKind(root, field(doc, "root"));
    applyCommon(root, field(doc, "root"));
    bind(root, field(doc, "root"));
    for (const auto& child : field(field(doc, "root"), "children")) {
        if (Node* node = build(child)) root->addChild(node, node->z(), node->tag());
    }
    timelines_ = make<Timelines>(root);
    readTimelines(field(doc, "timelines"));
    if (owner_ != nullptr) owner_->onNodeLoaded(root, rootLoader);
    for (const auto& t : field(doc, "timelines")) {
        if (field(t, "autoplay").isBool() && field(t, "autoplay").asBool()) {
            timelines_->play(text(t, "name"));
            break;
        }
    }
    if (depth_ == 0) LayoutReportCollector::record(report_);
    return root;
}

Node* LayoutReader::makeNode(const Json::Value& spec, bool isRoot, const std::string& rootClass, NodeLoader*& loader) {
    std::string kind = text(spec, "kind");
    if (kind.empty()) kind = "Node";
    std::string className = isRoot ? rootClass : text(spec, "class");
    loader = className.empty() ? nullptr : library_->find(className);
    if (loader == nullptr && isRoot && !text(spec, "class").empty()) loader = library_->find(text(spec, "class"));
    if (loader == nullptr && !className.empty()) {
        logDebug("layout %s: class %s has no loader, built as %s", file_.c_str(), className.c_str(), kind.c_str());
    }
    if (loader == nullptr && kind == "NinePatch") {
        std::string image = !text(spec, "frame").empty() ? text(spec, "frame") : text(spec, "file");
        NinePatch* node = patch(image);
        return node != nullptr ? node : createNode<NinePatch>();
    }
    if (loader == nullptr) loader = library_->find(kind);
    if (loader == nullptr) {
        logError("layout %s: unknown node kind %s", file_.c_str(), kind.c_str());
        loader = library_->find("Node");
    }
    Node* node = loader != nullptr ? loader->createNode() : nullptr;
    if (node == nullptr) {
        logError("layout %s: the loader of %s made no node", file_.c_str(), className.c_str());
        node = Node::create();
    }
    return node;
}

Node* LayoutReader::build(const Json::Value& spec) {
    if (!spec.isObject()) return nullptr;
    if (text(spec, "kind") == "File") return buildNested(spec);
    NodeLoader* loader = nullptr;
    Node* node = makeNode(spec, false, std::string(), loader);
    applyKind(node, spec);
    applyCommon(node, spec);
    bind(node, spec);
    for (const auto& child : field(spec, "children")) {
        if (Node* c = build(child)) node->addChild(c, c->z(), c->tag());
    }
    return node;
}

Node* LayoutReader::buildNested(const Json::Value& spec) {
    Node* nested = nullptr;
    if (depth_ >= kMaxNesting) {
        logError("layout %s: files nested too deep at %s", file_.c_str(), text(spec, "file").c_str());
    } else {
        auto* reader = make<LayoutReader>(library_.get());
        reader->depth_ = depth_ + 1;
        nested = reader->read(text(spec, "file"), text(spec, "class"));
        if (auto* owner = dynamic_cast<LayoutOwner*>(nested)) owner->adoptTimelines(reader->timelines());
        if (nested != nullptr) report_.insert(report_.end(), reader->report().begin(), reader->report().end());
    }
    if (nested == nullptr) nested = Node::create();  // keeps the tree's shape
    applyCommon(nested, spec);
    bind(nested, spec);
    return nested;
}

void LayoutReader::applyKind(Node* node, const Json::Value& spec) {
    if (auto* sprite = dynamic_cast<Sprite*>(node)) {
        if (!text(spec, "frame").empty()) {
            sprite->setFrameName(text(spec, "frame"));
        } else if (!text(spec, "file").empty()) {
            // A missing image is reported once, by the cache.
            if (Texture* texture = Engine::current()->textures().load(text(spec, "file"))) sprite->setTexture(texture);
        }
        if (text(spec, "blend") == "additive") sprite->setBlend(BlendFunc::additive());
    } else if (auto* label = dynamic_cast<Label*>(node)) {
        if (spec.isMember("font")) label->setFontName(text(spec, "font"));
        if (field(spec, "fontSize").isNumeric()) label->setFontSize(number(field(spec, "fontSize")));
        label->setString(text(spec, "text"));
        float w = 0, h = 0;
        if (pair(field(spec, "dimensions"), w, h)) label->setFixedSize(Size(w, h));
    } else if (auto* button = dynamic_cast<Button*>(node)) {
        button->setTitle(text(spec, "title"));
        if (NinePatch* bg = patch(text(spec, "bg"))) {
            button->setBackground(Button::State::Normal, bg);
            button->setPreferredSize(bg->preferredSize());
        }
        if (NinePatch* bg = patch(text(spec, "bgHighlighted"))) button->setBackground(Button::State::Highlighted, bg);
        if (field(spec, "zoomOnTouchDown").isBool())
            button->setZoomOnTouchDown(field(spec, "zoomOnTouchDown").asBool());
        if (field(spec, "enabled").isBool()) button->setEnabled(field(spec, "enabled").asBool());
    } else if (auto* particle = dynamic_cast<ParticleNode*>(node)) {
        particle->setFile(text(spec, "file"));
    }
    if (auto* layer = dynamic_cast<ColorLayer*>(node)) {
        const Json::Value& rgba = field(spec, "rgba");
        if (rgba.isArray() && rgba.size() == 4) {
            layer->setColor(Color3B(byte(rgba[0]), byte(rgba[1]), byte(rgba[2])));
            layer->setOpacity(byte(rgba[3]));
        }
    }
}

void LayoutReader::applyCommon(Node* node, const Json::Value& spec) {
    float x = 0, y = 0;
    if (field(spec, "tag").isInt()) node->setTag(field(spec, "tag").asInt());
    if (field(spec, "z").isInt()) node->setZ(field(spec, "z").asInt());
    if (pair(field(spec, "pos"), x, y)) node->setPosition(x, y);
    if (pair(field(spec, "size"), x, y)) node->setContentSize(Size(x, y));
    if (pair(field(spec, "anchor"), x, y)) node->setAnchor(Point(x, y));
    if (field(spec, "scale").isNumeric()) node->setScale(number(field(spec, "scale")));
    if (field(spec, "scaleX").isNumeric()) node->setScaleX(number(field(spec, "scaleX")));
    if (field(spec, "scaleY").isNumeric()) node->setScaleY(number(field(spec, "scaleY")));
    if (field(spec, "rotation").isNumeric()) node->setRotation(number(field(spec, "rotation")));
    if (field(spec, "opacity").isNumeric()) node->setOpacity(byte(field(spec, "opacity")));
    const Json::Value& color = field(spec, "color");
    if (color.isArray() && color.size() >= 3) node->setColor(Color3B(byte(color[0]), byte(color[1]), byte(color[2])));
    if (field(spec, "visible").isBool()) node->setVisible(field(spec, "visible").asBool());
    if (field(spec, "ignoreAnchor").isBool()) node->setIgnoresAnchorForPosition(field(spec, "ignoreAnchor").asBool());
    node->setCascadesOpacity(true);
    node->setCascadesColor(true);
    node->setLayoutNames(text(spec, "name"), text(spec, "id"));
    if (!text(spec, "id").empty()) ids_.emplace_back(text(spec, "id"), node);
}

void LayoutReader::bind(Node* node, const Json::Value& spec) {
    std::string handler = text(spec, "handler");
    auto* button = dynamic_cast<Button*>(node);
    if (!handler.empty() && button != nullptr) {
        unsigned events = 0;
        for (const auto& e : field(spec, "events")) events |= e.isUInt() ? e.asUInt() : 0;
        if (events == 0) events = kUpInside;
        SEL_Control selector = owner_ != nullptr ? owner_->resolveButtonHandler(root_, handler) : nullptr;
        if (selector != nullptr) {
            button->addHandler(root_, selector, events, handler);
        } else {
            logDebug("layout %s: no handler %s", file_.c_str(), handler.c_str());
            report_.front().unresolvedHandlers.push_back(handler);
        }
    }
    std::string menuHandler = text(spec, "menuHandler");
    if (!menuHandler.empty()) {
        // Menus are not built: the name is only resolved.
        if (owner_ == nullptr || owner_->resolveMenuHandler(root_, menuHandler) == nullptr) {
            report_.front().unresolvedHandlers.push_back(menuHandler);
        }
    }
    const Json::Value& props = field(spec, "props");
    if (props.isObject()) {
        for (const auto& key : props.getMemberNames()) {
            if (owner_ == nullptr || !owner_->assignCustomProperty(node, key, props[key])) {
                logError("layout %s: custom property %s refused", file_.c_str(), key.c_str());
            }
        }
    }
    std::string name = text(spec, "name");
    if (name.empty()) return;
    report_.front().members.push_back(LayoutFileReport::Member{name, node});
    if (owner_ != nullptr) owner_->assignMember(root_, name, node);
}

void LayoutReader::readTimelines(const Json::Value& list) {
    auto findNode = [this](const std::string& id) -> Node* {
        for (const auto& entry : ids_) {
            if (entry.first == id) return entry.second;
        }
        return nullptr;
    };
    for (const auto& spec : list) {
        Timelines::Timeline timeline;
        timeline.name = text(spec, "name");
        timeline.duration = micros(number(field(spec, "duration")));
        for (const auto& cb : field(spec, "callbacks")) {
            if (!cb.isArray() || cb.size() < 2 || !cb[1].isString()) continue;
            Timelines::Callback callback;
            callback.at = micros(number(cb[0]));
            callback.name = cb[1].asString();
            callback.selector = owner_ != nullptr ? owner_->resolveCallback(root_, callback.name) : nullptr;
            if (callback.selector == nullptr) {
                logDebug("layout %s: no callback %s", file_.c_str(), callback.name.c_str());
                report_.front().unresolvedCallbacks.push_back(callback.name);
            }
            timeline.callbacks.push_back(callback);
        }
        for (const auto& t : field(spec, "tracks")) {
            Timelines::Track track;
            track.node = findNode(text(t, "node"));
            std::string prop = text(t, "prop");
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
            if (track.node == nullptr || !known) {
                logError("layout %s: timeline %s has a track on %s/%s that matches nothing", file_.c_str(),
                         timeline.name.c_str(), text(t, "node").c_str(), prop.c_str());
                continue;
            }
            if (track.node != root_) track.keep = track.node;
            for (const auto& k : field(t, "keys")) {
                if (!k.isArray() || k.size() < 2) continue;
                Timelines::Key key;
                key.at = micros(number(k[0]));
                const Json::Value& v = k[1];
                if (v.isArray()) {
                    for (Json::ArrayIndex i = 0; i < v.size() && i < 3; ++i) key.v[i] = number(v[i]);
                } else {
                    key.v[0] = key.v[1] = key.v[2] = number(v);
                }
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
