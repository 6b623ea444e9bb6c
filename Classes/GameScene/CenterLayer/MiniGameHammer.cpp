/*
 * Runs a round of the hammer game: raises moles in free holes, scores the taps on them and sends a
 * result at the end. The popup base calls startGame on entering and gameOver when the time is up;
 * in between a timer calls createCell. Moles report back through notifications, where addScore
 * counts a hit and removeCell frees the hole. The list of moles and the taken flags describe the
 * same state and have to change together. The shown score and the hit counts are kept apart, and
 * the result comes from the counts.
 */
#include "GameScene/CenterLayer/MiniGameHammer.h"

#include <algorithm>

#include "ObservedNotifications.h"
#include "engine/actions/CallFunc.h"
#include "engine/actions/FadeOut.h"
#include "engine/actions/MoveBy.h"
#include "engine/actions/Sequence.h"
#include "engine/actions/Spawn.h"
#include "engine/platform/Log.h"
#include "engine/platform/Random.h"
#include "engine/scene/ShapeNode.h"

namespace {

constexpr int kRollRange = 100;
constexpr int kHolesPerRow = MiniGameHammer::kHoles / MiniGameHammer::kRows;
const lumen::Color4B kStencilColour(255, 255, 255, 1);
constexpr float kStencilBorder = 1;
const lumen::Color3B kGainColour(0, 255, 0);
const lumen::Color3B kLossColour(255, 0, 0);

int roll() { return static_cast<int>(lumen::random() % kRollRange); }

const ObservedNotification kObserved[] = {
    {event_remove_cell, notification_selector(MiniGameHammer::removeCell)},
    {event_click_cell, notification_selector(MiniGameHammer::addScore)},
};

}  // namespace

MiniGameHammer::~MiniGameHammer() = default;

// Of the 100 rolls, 0 to 49 give one mole, 50 to 79 two and 80 to 99 three.
int MiniGameHammer::cellCountFor(int r) {
    if (r <= 49) return 1;
    if (r >= 80) return 3;
    return 2;
}

// Hits of {5, 3, 1, 2} give 5 + 6 + 3 - 2 = 12. The shown total can differ, as it is held at 0 on
// the way: a -1 tap at 0 followed by a +1 tap shows 1 but results in 0.
int MiniGameHammer::resultOf(const std::array<int, MiniGameHammerCell::kKinds>& hits) {
    return hits[0] + 2 * hits[1] + 3 * hits[2] - hits[3];
}

void MiniGameHammer::startGame() {
    observeAll(this, kObserved);
    score_total_ = 0;
    showNumber(m_pBadCount_.get(), score_total_);
    // Holes carry the tags 1 to 9 and are stored at 0 to 8. A missing node stays null and is never
    // drawn.
    for (int tag = 1; tag <= kHoles; ++tag) holes_[tag - 1] = m_pHoleNode_ ? m_pHoleNode_->childByTag(tag) : nullptr;
    taken_.fill(false);
    for (int row = 0; row < kRows; ++row) setClipping(row, m_pClippingRange_[row].get());
    // The clips must exist by now, since createCell gives up on a row without one. This first call
    // raises moles at once instead of after the first second.
    createCell(0);
    schedule(timer_selector(MiniGameHammer::createCell), kCellSeconds);
}

// Moles become children of the clip node and are drawn just within this rectangle, which makes
// them seem to come out of the ground. A row that already has its clip keeps it.
void MiniGameHammer::setClipping(int row, lumen::Node* range) {
    if (range == nullptr || !m_pHoleNode_ || clips_[row]) return;
    const lumen::Size size = range->contentSize();
    lumen::ShapeNode* stencil = lumen::ShapeNode::create();
    stencil->addPolygon({lumen::Point(0, 0), lumen::Point(size.width, 0), lumen::Point(size.width, size.height),
                         lumen::Point(0, size.height)},
                        kStencilColour, kStencilBorder, kStencilColour);
    lumen::ClipNode* clip = lumen::ClipNode::create(stencil);
    clip->setAnchor(lumen::Point(0, 0));
    clip->setPosition(range->position());
    m_pHoleNode_->addChild(clip);
    clips_[row] = clip;
}

int MiniGameHammer::getEmptyPositionIndex() const {
    std::vector<int> free;
    for (int hole = 0; hole < kHoles; ++hole)
        if (!taken_[hole] && holes_[hole]) free.push_back(hole);
    if (free.empty()) return -1;
    return free[static_cast<size_t>(lumen::random()) % free.size()];
}

void MiniGameHammer::createCell(float) {
    int count = cellCountFor(roll());
    const int up = static_cast<int>(cells_.size());
    // With 4 up and 3 drawn, 7 exceeds 5 and the count becomes 1; with 5 up it becomes 0. A hit
    // mole still counts until it has left.
    if (up + count > kMostUp) {
        lumen::logDebug("超过最大数量，直接补到最大值");
        count = kMostUp - up;
    }
    for (int i = 0; i < count; ++i) {
        const int hole = getEmptyPositionIndex();
        // Holes are numbered row by row, three to a row: hole 7 lies in row 7 / 3 = 2.
        lumen::ClipNode* clip = hole >= 0 ? clips_[hole / kHolesPerRow].get() : nullptr;
        if (clip == nullptr) return;
        MiniGameHammerCell* mole = MiniGameHammerCell::create();
        // The hole's position is in the hole node's space but the mole will live in the clip's, so
        // it is converted through world coordinates.
        const lumen::Point at = clip->toLocal(m_pHoleNode_->toWorld(holes_[hole]->position()));
        lumen::logDebug("%d", hole);
        if (at.x == 0 && at.y == 0) lumen::logDebug("无效的坐标");
        // Position and hole have to be set before initSpriteWithType, which saves the position as
        // the mole's start and schedules the rise only when a hole is set.
        mole->setPosition(at);
        mole->setPositionIndex(hole);
        taken_[hole] = true;
        mole->initSpriteWithType(MiniGameHammerCell::kindFor(roll()));
        mole->setAnchor(lumen::Point(0.5f, 0.9f));
        clip->addChild(mole);
        cells_.emplace_back(mole);
    }
}

// Notifications reach every observing game, and on_continue_click opens the new game before the
// old one is detached. This check keeps one game from handling the other's moles.
bool MiniGameHammer::owns(MiniGameHammerCell* mole) const {
    return mole != nullptr && std::any_of(cells_.begin(), cells_.end(), [mole](const auto& c) { return c == mole; });
}

void MiniGameHammer::removeCell(lumen::Ref* object) {
    auto* mole = dynamic_cast<MiniGameHammerCell*>(object);
    if (!owns(mole)) return;
    if (isHoleTaken(mole->getPositionIndex())) taken_[mole->getPositionIndex()] = false;
    // Drops this game's reference; the mole holds one to itself while it posts, so it outlives the
    // call.
    cells_.erase(std::remove_if(cells_.begin(), cells_.end(), [mole](const auto& c) { return c == mole; }),
                 cells_.end());
}

void MiniGameHammer::addScore(lumen::Ref* object) {
    auto* mole = dynamic_cast<MiniGameHammerCell*>(object);
    if (!isPlaying() || !owns(mole)) return;
    labelMoveAction(mole);
    score_total_ = std::max(0, score_total_ + mole->getScore());
    showNumber(m_pBadCount_.get(), score_total_);
    ++hits_[mole->getType()];
}

void MiniGameHammer::labelMoveAction(MiniGameHammerCell* mole) {
    const int score = mole->getScore();
    // A negative number brings its own sign, so only the other case needs one added.
    lumen::Label* label = lumen::Label::create(TextFormat::fill(score >= 0 ? "+%d" : "%d", {score}), "", kLabelSize);
    label->setAnchor(lumen::Point(0.5f, 0));
    label->setColor(score >= 0 ? kGainColour : kLossColour);
    // The label goes on the game layer, not in the clip, where the row's mask would cut it off as
    // it rises.
    label->setPosition(toLocal(mole->parent()->toWorld(mole->position())));
    addChild(label);
    label->runAction(lumen::Sequence::create({
        lumen::Spawn::create(
            {lumen::MoveBy::create(kLabelSeconds, lumen::Point(0, kLabelRise)), lumen::FadeOut::create(kLabelSeconds)}),
        lumen::CallFunc::createN([](lumen::Node* node) { node->detach(true); }),
    }));
}

std::vector<MiniGameHammerCell*> MiniGameHammer::getCells() const {
    std::vector<MiniGameHammerCell*> cells;
    for (const auto& cell : cells_) cells.push_back(cell.get());
    return cells;
}

// Moles still up ignore taps from now on but finish their moves. The observers stay until onExit,
// so those moles can still be taken off the list.
void MiniGameHammer::gameOver() {
    for (const auto& cell : cells_) cell->setGameOver(true);
    unschedule(timer_selector(MiniGameHammer::createCell));
    const int result = resultOf(hits_);
    lumen::logDebug("%d", result);
    TaskLogic::share()->action_get_small_game_award_event(result);
}

bool MiniGameHammer::assignMember(lumen::Ref* target, const std::string& name, lumen::Node* node) {
    LAYOUT_MEMBERS_OF(target);
    LAYOUT_MEMBER("m_pBadCount", lumen::Label, m_pBadCount_);
    LAYOUT_MEMBER("m_pHoleNode", lumen::Node, m_pHoleNode_);
    LAYOUT_MEMBER("m_pClippingRange1", lumen::Node, m_pClippingRange_[0]);
    LAYOUT_MEMBER("m_pClippingRange2", lumen::Node, m_pClippingRange_[1]);
    LAYOUT_MEMBER("m_pClippingRange3", lumen::Node, m_pClippingRange_[2]);
    // Names not bound here belong to the popup base.
    return MiniGamePopup::assignMember(target, name, node);
}

void MiniGameHammer::onExit() {
    stopObservingAll(this, kObserved);
    MiniGamePopup::onExit();
}
