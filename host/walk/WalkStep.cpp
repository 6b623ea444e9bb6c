/*
 * Builds the steps of a scripted walk and tries them against the running game. A factory fills the
 * fields its kind of step reads, and the chained setters narrow when and where it acts. attempt()
 * is meant to be called again while it answers Waiting: it checks the skip screens, the required
 * screen and the branch conditions, then finds the scope and hands it to act(). act() looks the
 * nodes up afresh on each try and sends real touches through the engine's dispatcher, so a step
 * keeps no state between tries. The game's state is read from the MainScene and GameLayer
 * singletons and from the scene tree.
 */
#include "host/walk/WalkStep.h"

#include <algorithm>
#include <utility>

#include "GameLayer.h"
#include "GameScene/BottomLayer/NavigationButtonLayer.h"
#include "GameScene/TopLayer/RoleInfoBoardLayer.h"
#include "MainScene.h"
#include "Protocol/ConnectionToServerLayer.h"
#include "engine/base/RefPtr.h"
#include "engine/core/Engine.h"
#include "engine/scene/Label.h"
#include "engine/scene/Scene.h"
#include "engine/ui/Button.h"
#include "engine/ui/EditBox.h"

namespace {

// The gestures here share this one touch id, so each must end its touch before the next begins.
constexpr int kFinger = 1;
// With 5 moves a slide passes 0.2, 0.4, 0.6, 0.8 and 1.0 of the way, so the last move lands
// exactly on the end point.
constexpr int kSwipeMoves = 5;

// The first node under `root`, depth first, that shows and satisfies `match`.
template <class Match>
lumen::Node* findShowing(lumen::Node* root, const Match& match) {
    // A hidden node ends the search of its whole branch, so a visible child of a hidden parent
    // does not count as showing.
    if (root == nullptr || !root->visible()) return nullptr;
    if (match(root)) return root;
    for (lumen::Node* child : root->children()) {
        if (lumen::Node* hit = findShowing(child, match)) return hit;
    }
    return nullptr;
}

// The first node under `root`, depth first, shown or not, that satisfies `match`.
template <class Match>
lumen::Node* findAny(lumen::Node* root, const Match& match) {
    // Visibility is ignored on purpose: the Locked step must find a control that is hidden or sits
    // under a hidden node.
    if (root == nullptr) return nullptr;
    if (match(root)) return root;
    for (lumen::Node* child : root->children()) {
        if (lumen::Node* hit = findAny(child, match)) return hit;
    }
    return nullptr;
}

// Nodes of any class match by layout name or id, but handler names are compared for buttons only.
bool namedSo(lumen::Node* node, const std::string& name) {
    if (node->layoutName() == name || node->layoutId() == name) return true;
    auto* button = dynamic_cast<lumen::Button*>(node);
    if (button == nullptr) return false;
    std::vector<std::string> handlers = button->handlerNames();
    return std::find(handlers.begin(), handlers.end(), name) != handlers.end();
}

// Half the size is added to the world origin: a box at (100, 40) of 60 by 20 gives (130, 50).
lumen::Point centreOf(const lumen::Node* node) {
    lumen::Rect box = node->worldBounds();
    return lumen::Point(box.origin.x + box.size.width / 2, box.origin.y + box.size.height / 2);
}

// A real touch at the centre of `node`; whether `node` took it (not a layer
// over it, nor a disabled button that lets it pass).
bool touchClaimed(lumen::TouchDispatcher& touches, lumen::Node* node) {
    // The place is read before the touch goes down, since a handler may move the node or take it
    // off the stage. The caller must keep `node` alive through both calls, as it is used again for
    // the comparison.
    lumen::Point at = centreOf(node);
    std::vector<lumen::Ref*> claimed = touches.touchBegan(kFinger, at);
    // The finger goes up whoever claimed the touch, so a failed try leaves no touch open. A layer
    // lying over the node still receives the whole tap.
    touches.touchEnded(kFinger, at);
    return std::find(claimed.begin(), claimed.end(), static_cast<lumen::Ref*>(node)) != claimed.end();
}

// One finger down at `from`, moved to `to` in a few steps, and up there.
void slide(lumen::TouchDispatcher& touches, lumen::Point from, lumen::Point to) {
    touches.touchBegan(kFinger, from);
    // Counting starts at 1 because the touch at `from` has already been sent by touchBegan.
    for (int i = 1; i <= kSwipeMoves; ++i) {
        float t = static_cast<float>(i) / kSwipeMoves;
        touches.touchMoved(kFinger, lumen::Point(from.x + (to.x - from.x) * t, from.y + (to.y - from.y) * t));
    }
    touches.touchEnded(kFinger, to);
}

// The origin is added because the visible area need not start at zero: with origin (0, 50) and
// size 1000 by 500, the fraction (0.8, 0.2) becomes (800, 150).
lumen::Point onScreen(lumen::Engine& engine, lumen::Point fraction) {
    lumen::Size size = engine.view().visibleSize();
    lumen::Point origin = engine.view().visibleOrigin();
    return lumen::Point(origin.x + size.width * fraction.x, origin.y + size.height * fraction.y);
}

// The in-game root while it is the current screen.
GameLayer* gameShown() {
    // Either singleton may be null, and a GameLayer that exists but is not the current layer
    // counts as not shown.
    MainScene* root = MainScene::shareScene();
    GameLayer* game = GameLayer::shareScene();
    return game != nullptr && root != nullptr && root->getCurrLayer() == game ? game : nullptr;
}

// These two layers are children of the in-game root as well, and popups() leaves them out by this
// test.
bool isBar(lumen::Node* node) {
    return dynamic_cast<RoleInfoBoardLayer*>(node) != nullptr || dynamic_cast<NavigationButtonLayer*>(node) != nullptr;
}

// Looks at direct children only and compares the class name alone, unlike kindShown(), which
// searches the whole tree and takes layout names too.
bool childShown(GameLayer* game, const std::string& kind) {
    for (lumen::Node* child : game->children()) {
        if (child->visible() && child->kindName() == kind) return true;
    }
    return false;
}

// A child of the in-game root of that class shows while no swap runs: the
// page being swapped in counts once it is the current page.
bool showsInGame(const std::string& kind) {
    GameLayer* game = gameShown();
    return game != nullptr && game->getReplayerState() == GameLayerReplayerState_Idle && childShown(game, kind);
}

// The overlay standing visible in the scene is what the steps here take as the sign of a request
// still out.
bool overlayShown(lumen::Node* scene) {
    return findShowing(scene, [](lumen::Node* node) {
               return dynamic_cast<ConnectionToServerLayer*>(node) != nullptr;
           }) != nullptr;
}

// The in-game root shows with no page swap under way and no request out.
bool settled(lumen::Node* scene) {
    GameLayer* game = gameShown();
    return game != nullptr && game->getReplayerState() == GameLayerReplayerState_Idle && !overlayShown(scene);
}

// The root itself is tested too, and a hidden branch is not searched.
bool kindShown(lumen::Node* root, const std::string& kind) {
    return findShowing(root, [&kind](lumen::Node* node) {
               return node->kindName() == kind || node->layoutName() == kind;
           }) != nullptr;
}

// "member text" of each label, once every one shows a text.
bool readLabels(lumen::Node* root, const std::vector<std::string>& members, std::string& note) {
    // The texts gather in a local first, so `note` stays untouched while a label is missing or
    // empty and the step has to try again.
    std::string texts;
    for (const std::string& member : members) {
        auto* label = dynamic_cast<lumen::Label*>(
            findShowing(root, [&member](lumen::Node* node) { return node->layoutName() == member; }));
        if (label == nullptr || label->getString().empty()) return false;
        // Entries are joined in the order asked for: labels "hp" showing 5 and "gold" showing 20
        // give "hp 5, gold 20".
        texts += (texts.empty() ? "" : ", ") + member + " " + label->getString();
    }
    note = texts;
    return true;
}

}  // namespace

WalkStep WalkStep::press(std::string name, std::string control) {
    return WalkStep(Kind::Press, std::move(name), std::move(control));
}

WalkStep WalkStep::swipe(std::string name, lumen::Point from, lumen::Point to) {
    WalkStep step(Kind::Swipe, std::move(name));
    step.from_ = from;
    step.to_ = to;
    return step;
}

// The start member goes into control_ and the end member becomes the single entry of labels_,
// which act() reads with front().
WalkStep WalkStep::drag(std::string name, std::string from, std::string to) {
    WalkStep step(Kind::Drag, std::move(name), std::move(from));
    step.labels_ = {std::move(to)};
    return step;
}

WalkStep WalkStep::type(std::string name, std::string text) {
    return WalkStep(Kind::Type, std::move(name), std::move(text));
}

WalkStep WalkStep::screen(std::string name, std::string screen) {
    WalkStep step(Kind::Screen, std::move(name));
    step.screen_ = std::move(screen);
    return step;
}

WalkStep WalkStep::expect(std::string name, std::string kind) {
    return WalkStep(Kind::Expect, std::move(name), std::move(kind));
}

WalkStep WalkStep::expectGone(std::string name, std::string kind) {
    return WalkStep(Kind::ExpectGone, std::move(name), std::move(kind));
}

WalkStep WalkStep::gone(std::string name, std::string kind) {
    return WalkStep(Kind::Gone, std::move(name), std::move(kind));
}

WalkStep WalkStep::run(std::string name, double seconds) {
    WalkStep step(Kind::Run, std::move(name));
    step.seconds_ = seconds;
    // The wait is added to the default: a run of 20 seconds gets a limit of 15 + 20 = 35. A later
    // limit() call replaces the sum.
    step.limit_ += seconds;
    return step;
}

WalkStep WalkStep::read(std::string name, std::vector<std::string> labels) {
    WalkStep step(Kind::Read, std::move(name));
    step.labels_ = std::move(labels);
    return step;
}

WalkStep WalkStep::locked(std::string name, std::string control) {
    return WalkStep(Kind::Locked, std::move(name), std::move(control));
}

WalkStep WalkStep::tap(std::string name, std::string kind) {
    return WalkStep(Kind::Tap, std::move(name), std::move(kind));
}

WalkStep WalkStep::touch(std::string name, std::string kind) {
    return WalkStep(Kind::Touch, std::move(name), std::move(kind));
}

WalkStep WalkStep::waitFor(std::string name, std::vector<std::string> kinds) {
    WalkStep step(Kind::WaitFor, std::move(name));
    step.labels_ = std::move(kinds);
    return step;
}

WalkStep WalkStep::call(std::string name, std::function<void()> action) {
    WalkStep step(Kind::Call, std::move(name));
    step.action_ = std::move(action);
    return step;
}

// Shares its two fields with onlyIfShown(), so a step holds one such condition and the later call
// wins.
WalkStep& WalkStep::unlessShown(std::string kind) {
    branchKind_ = std::move(kind);
    skipIfShown_ = true;
    return *this;
}

// Kept apart from the shown conditions, so a step may carry both and is skipped when either of
// them says so.
WalkStep& WalkStep::onlyIfPressable(std::string control) {
    branchControl_ = std::move(control);
    return *this;
}

WalkStep& WalkStep::onlyIfShown(std::string kind) {
    branchKind_ = std::move(kind);
    skipIfShown_ = false;
    return *this;
}

// Writes the same field as screen(), so calling it on a Screen step changes the screen that step
// waits for.
WalkStep& WalkStep::on(std::string screen) {
    screen_ = std::move(screen);
    return *this;
}

WalkStep& WalkStep::within(std::string kind) {
    within_ = std::move(kind);
    return *this;
}

// Takes effect only together with within(), since scope() consults the mark only when a class is
// set. An empty text asks merely that the member shows.
WalkStep& WalkStep::where(std::string member, std::string text) {
    whereMember_ = std::move(member);
    whereText_ = std::move(text);
    return *this;
}

// The value -1 equals kAnyTag and therefore matches every edit box.
WalkStep& WalkStep::tagged(int tag) {
    boxTag_ = tag;
    return *this;
}

// Only stored here: attempt() does not look at it, and whoever runs the steps reads it through
// after().
WalkStep& WalkStep::onlyAfter(std::string step) {
    after_ = std::move(step);
    return *this;
}

WalkStep& WalkStep::skipWhen(std::vector<std::string> screens) {
    skipScreens_ = std::move(screens);
    return *this;
}

// Replaces the limit outright, including the seconds that run() added, so a run needs a value
// longer than its own wait.
WalkStep& WalkStep::limit(double seconds) {
    limit_ = seconds;
    return *this;
}

std::string WalkStep::currentScreen() {
    MainScene* root = MainScene::shareScene();
    lumen::Layer* current = root != nullptr ? root->getCurrLayer() : nullptr;
    return current != nullptr ? current->kindName() : std::string();
}

std::string WalkStep::currentPage() {
    GameLayer* game = gameShown();
    lumen::Layer* page = game != nullptr ? game->getCurrLayer() : nullptr;
    return page != nullptr ? page->kindName() : std::string();
}

std::vector<std::string> WalkStep::popups() {
    std::vector<std::string> kinds;
    GameLayer* game = gameShown();
    // During a swap the children are in flux, so an empty list is returned, the same answer as
    // outside the game.
    if (game == nullptr || game->getReplayerState() != GameLayerReplayerState_Idle) return kinds;
    for (lumen::Node* child : game->children()) {
        if (child->visible() && child != game->getCurrLayer() && !isBar(child)) kinds.push_back(child->kindName());
    }
    return kinds;
}

WalkStep::Outcome WalkStep::attempt(lumen::Engine& engine, int64_t beganMicros, std::string& note) const {
    const std::string shown = currentScreen();
    // The skip screens come before the required screen. Tested the other way round, a step bound
    // to one screen would wait on a skip screen instead of being passed over.
    if (std::find(skipScreens_.begin(), skipScreens_.end(), shown) != skipScreens_.end()) return Outcome::Skipped;
    if (!screen_.empty() && shown != screen_) return Outcome::Waiting;
    if (!branchKind_.empty()) {
        lumen::Node* scene = engine.director().runningScene();
        // The branch is decided only on a settled game, because a page or popup may still appear
        // with the reply. As settled() needs the in-game root, a step with a branch waits while
        // another screen is current.
        if (!settled(scene)) return Outcome::Waiting;
        // Equal values mean skip: shown with unlessShown() is true == true, and not shown with
        // onlyIfShown() is false == false.
        if (kindShown(scene, branchKind_) == skipIfShown_) return Outcome::Skipped;
    }
    if (!branchControl_.empty()) {
        lumen::Node* scene = engine.director().runningScene();
        if (!settled(scene)) return Outcome::Waiting;
        const std::string& control = branchControl_;
        // The whole scene is searched here, not the within() scope. A button of that name that is
        // disabled does not end the search, so an enabled twin further on still counts.
        lumen::Node* button = findShowing(scene, [&control](lumen::Node* node) {
            auto* found = dynamic_cast<lumen::Button*>(node);
            return found != nullptr && found->enabled() && namedSo(node, control);
        });
        if (button == nullptr) return Outcome::Skipped;
    }
    lumen::Node* root = scope(engine);
    // A scope that is not there yet and an action that could not be done both give Waiting.
    // Skipping is decided only above, before act() has touched anything.
    return root != nullptr && act(engine, root, beganMicros, note) ? Outcome::Done : Outcome::Waiting;
}

lumen::Node* WalkStep::scope(lumen::Engine& engine) const {
    lumen::Node* scene = engine.director().runningScene();
    if (within_.empty()) return scene;
    // A node of the right class without the mark does not end the search: its children and later
    // siblings are still tried, which is how one row is picked among twins.
    return findShowing(scene, [this](lumen::Node* node) { return node->kindName() == within_ && marked(node); });
}

bool WalkStep::marked(lumen::Node* node) const {
    if (whereMember_.empty()) return true;
    // The member may be the node itself. With a text given, a label of the right name but another
    // text is passed over and the search goes on.
    return findShowing(node, [this](lumen::Node* member) {
               if (member->layoutName() != whereMember_) return false;
               if (whereText_.empty()) return true;
               auto* label = dynamic_cast<lumen::Label*>(member);
               return label != nullptr && label->getString() == whereText_;
           }) != nullptr;
}

bool WalkStep::act(lumen::Engine& engine, lumen::Node* root, int64_t beganMicros, std::string& note) const {
    lumen::TouchDispatcher& touches = engine.touches();
    switch (kind_) {
        case Kind::Press: {
            // One that stands on the screen first (a panel of a carousel
            // beside the current one holds the same buttons), else one
            // beyond its edge (a marker of a map scrolled away).
            const lumen::Size window = engine.director().winSize();
            const auto named = [this](lumen::Node* node) {
                return dynamic_cast<lumen::Button*>(node) != nullptr && namedSo(node, control_);
            };
            // The reference keeps the button alive through the touch, as its own handler may close
            // the page that holds it.
            lumen::RefPtr<lumen::Node> button = findShowing(root, [&named, &window](lumen::Node* node) {
                if (!named(node)) return false;
                const lumen::Point centre = centreOf(node);
                // The edges count as inside, so a button centred exactly on the border is still
                // taken in this first pass.
                return centre.x >= 0 && centre.x <= window.width && centre.y >= 0 && centre.y <= window.height;
            });
            // The second search drops the position test and takes the first match in tree order,
            // wherever it stands.
            if (!button) button = findShowing(root, named);
            if (!button) return false;
            // A real touch where the button stands: when a layer over it
            // takes the touch, or the button is disabled, the step tries
            // again at the next frame.
            return touchClaimed(touches, button.get());
        }
        // A finger slides only once no request is out: the waiting overlay
        // would take the touch, and the reply may still redraw the screen.
        case Kind::Swipe:
            if (overlayShown(engine.director().runningScene())) return false;
            slide(touches, onScreen(engine, from_), onScreen(engine, to_));
            return true;
        case Kind::Drag: {
            if (overlayShown(engine.director().runningScene())) return false;
            const std::string& end = labels_.front();
            lumen::Node* from = findShowing(root, [this](lumen::Node* node) { return namedSo(node, control_); });
            lumen::Node* to = findShowing(root, [&end](lumen::Node* node) { return namedSo(node, end); });
            // Both ends must show before the finger goes down, so a try that fails sends no touch
            // at all.
            if (from == nullptr || to == nullptr) return false;
            // Both centres are worked out before the slide starts, so the end point stays fixed
            // even if the nodes move under the finger. Whether a node claimed the touch is not
            // checked.
            slide(touches, centreOf(from), centreOf(to));
            return true;
        }
        case Kind::Type: {
            // The cast holds because the match accepts edit boxes only, and a null result passes
            // through it to the test below.
            auto* box = static_cast<lumen::EditBox*>(findShowing(root, [this](lumen::Node* node) {
                return dynamic_cast<lumen::EditBox*>(node) != nullptr && (boxTag_ == kAnyTag || node->tag() == boxTag_);
            }));
            if (box == nullptr) return false;
            // What the box held is replaced, as a player clears it first.
            box->beginEdit();
            box->setText(std::string());
            box->type(control_);
            box->endEdit();
            return true;
        }
        // Nothing is left to do, as attempt() has already compared the current screen with
        // screen_.
        case Kind::Screen: return true;
        case Kind::Expect: return showsInGame(control_) && !overlayShown(engine.director().runningScene());
        // Unlike Expect, this asks for neither an idle replayer nor a clear overlay. It needs the
        // game on screen, so leaving the game does not count as the popup having gone.
        case Kind::ExpectGone: return gameShown() != nullptr && !childShown(gameShown(), control_);
        // The whole scene is searched even when the step has a scope, and a layout member of that
        // name holds the step back as well.
        case Kind::Gone: return !kindShown(engine.director().runningScene(), control_);
        // Both sides are in microseconds: 2.5 seconds become 2500000, measured from the reading
        // taken when the step began.
        case Kind::Run: return engine.elapsedMicros() - beganMicros >= static_cast<int64_t>(seconds_ * 1e6);
        // Read once no request is out: what its reply changes shows first.
        case Kind::Read: return !overlayShown(engine.director().runningScene()) && readLabels(root, labels_, note);
        case Kind::Locked: {
            lumen::Node* control = findAny(root, [this](lumen::Node* node) {
                return dynamic_cast<lumen::Button*>(node) != nullptr && namedSo(node, control_);
            });
            // A control that is not in the tree keeps the step waiting, so a misspelt name does
            // not pass for a locked control.
            return control != nullptr &&
                   (!control->visibleOnScreen() || !static_cast<lumen::Button*>(control)->enabled());
        }
        case Kind::Tap: {
            // The reference is needed after the touch: onStage() is asked of a node that the touch
            // may have removed from the tree.
            lumen::RefPtr<lumen::Node> target =
                findShowing(root, [this](lumen::Node* node) { return node->kindName() == control_; });
            // An effect that closes on the touch (or a panel whose page goes
            // on it) leaves the stage at once and is not among the claimers
            // any more.
            return target && (touchClaimed(touches, target.get()) || !target->onStage());
        }
        case Kind::Touch: {
            lumen::Node* target = findShowing(root, [this](lumen::Node* node) { return node->kindName() == control_; });
            if (target == nullptr) return false;
            // The layers that read all the touches at once get it only when
            // no layer that takes touches one by one claimed it first.
            const lumen::Point at = centreOf(target);
            // Success is the reverse of Tap: an empty list of claimers means the touch got past
            // the one-by-one layers. Any claimer, even the target itself, makes the step try
            // again.
            const bool taken = !touches.touchBegan(kFinger, at).empty();
            touches.touchEnded(kFinger, at);
            return !taken;
        }
        case Kind::WaitFor:
            // With an empty list no class can match, so such a step would wait until its limit.
            return std::any_of(labels_.begin(), labels_.end(),
                               [root](const std::string& kind) { return kindShown(root, kind); });
        case Kind::Call:
            // An empty function is passed over, since calling one would throw, and the step still
            // counts as done.
            if (action_) action_();
            return true;
    }
    return false;
}
