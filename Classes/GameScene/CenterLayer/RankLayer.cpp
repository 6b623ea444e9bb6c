/*
 * Drives the arena page from the state held by IndianaLogic. onEnter asks for that state, and
 * load_end redraws the standing, the prestige, the reward button or its countdown, and the rivals
 * from the reply. The end of the countdown and a collected reward both just ask again, so load_end
 * stays the one place that brings the page up to date. Each rival is shown by a RankCell, which
 * the list base obtains from createListRow and has filled by fillListRow.
 */
#include "GameScene/CenterLayer/RankLayer.h"

#include "GameData/BattleConfig.h"
#include "GameData/CoreData.h"
#include "GameLayer.h"
#include "GameScene/CenterLayer/RankCell.h"
#include "GameScene/CenterLayer/RankLevelLayer.h"
#include "GameScene/DropShowViewLayer.h"
#include "GameScene/HomePageLayer.h"
#include "Logic/IndianaLogic.h"
#include "NotificationNames.h"
#include "ObservedNotifications.h"
#include "PoCpp/role_pObject.h"
#include "Util/NodexUtil.h"
#include "Util/TimeUtil.h"

namespace {

// onEnter and onExit both use this table, so whatever is registered is also removed.
const ObservedNotification kObserved[] = {
    {ARENA_CHALLAGE_NOTIFICATION, notification_selector(RankLayer::load_end)},
    {rank_reward_callback, notification_selector(RankLayer::getRewardCallBack)},
};

constexpr const char* kHomeFile = "HomePageLayer";
constexpr const char* kDropShowFile = "DropShowViewLayer";

void showNumber(lumen::Label* label, int value) {
    if (label != nullptr) label->setString(NodexUtil::intValueToString(value));
}

}  // namespace

RankLayer::~RankLayer() = default;

bool RankLayer::init() {
    if (!LayoutListScreen::init()) return false;
    // The list starts with an empty array, so it has something to read before the first reply.
    setListArray(lumen::Array::create());
    return true;
}

void RankLayer::load_end(lumen::Ref*) {
    IndianaLogic* arena = IndianaLogic::share();
    arena_role_pObject* standing = arena->get_arena_role_object();
    // A reply without a standing leaves the page as it was.
    if (standing == nullptr) return;
    showNumber(rank_level_ttf_.get(), standing->get_current_rank());
    role_pObject* role = CoreData::shareCoreData()->get_my_role_info();
    if (role != nullptr) showNumber(prestige_ttf_.get(), role->get_prestige());
    const bool taken = standing->get_is_last_day_award_get() != 0;
    if (taken) {
        const int now = TimeUtil::get_system_time();
        // When today's reward time has passed, the wait runs to the same time tomorrow. With a
        // reward time of 1000 and a day of 86400, a clock of 1500 gives -500 first and then 85900.
        // At exactly the reward time the wait is 0, and the first tick ends it.
        count_down_ = kRewardTime - now;
        if (count_down_ < 0) count_down_ = kRewardTime + kDaySeconds - now;
        showCountDown();
        schedule(timer_selector(RankLayer::Timer), kTickSeconds);
    } else {
        count_down_ = 0;
        showCountDown();
        // A countdown left over from an earlier reply has to stop here, or Timer would step below
        // 0 and send a needless query while the reward is waiting.
        unschedule(timer_selector(RankLayer::Timer));
    }
    // Label and button swap places: the countdown shows once the reward is taken, the button while
    // it can still be collected.
    if (time_ttf_) time_ttf_->setVisible(taken);
    if (m_pRewardBtn_) m_pRewardBtn_->setVisible(!taken);
    lumen::Array* rivals = arena->get_arena_challange();
    // A missing list of rivals becomes an empty one, so the reload clears old rows instead of
    // keeping them.
    set_table_list(rivals != nullptr ? rivals : lumen::Array::create());
    reloadList();
}

void RankLayer::Timer(float) {
    --count_down_;
    // The timer stops itself before asking again, so one countdown sends one query; load_end then
    // decides whether another countdown starts.
    if (count_down_ <= 0) {
        count_down_ = 0;
        unschedule(timer_selector(RankLayer::Timer));
        IndianaLogic::share()->query_arena_can_challenge();
    }
    showCountDown();
}

void RankLayer::showCountDown() {
    if (time_ttf_) time_ttf_->setString(NodexUtil::timeToStringHour(count_down_));
}

void RankLayer::getRewardCallBack(lumen::Ref*) {
    IndianaLogic* arena = IndianaLogic::share();
    arena_role_pObject* standing = arena->get_arena_role_object();
    // The award row is picked by the rank held now, so it is read before the query at the end asks
    // for a new standing.
    arena_awardObject* award =
        standing != nullptr ? BattleConfig::shareConfig()->loadRankAward(standing->get_current_rank()) : nullptr;
    GameLayer* game = GameLayer::shareScene();
    if (award != nullptr && game != nullptr) {
        DropShowViewLayer* popup = DropShowViewLayer::createCCBNodeAndAnmitionmanage(kDropShowFile, kDropShowFile);
        if (popup != nullptr) {
            popup->set_rank_award(award);
            game->addChild(popup, kRewardPopupZ);
        }
    }
    // The query is sent even without a popup, because its reply is what refreshes the reward
    // button and the countdown.
    arena->query_arena_can_challenge();
}

void RankLayer::on_rank_click(lumen::Ref*, unsigned) {
    GameLayer* game = GameLayer::shareScene();
    LM_GUARD(game != nullptr);
    RankLevelLayer* popup =
        RankLevelLayer::createCCBNodeAndAnmitionmanage(RankLevelLayer::kFile, RankLevelLayer::kFile);
    if (popup != nullptr) game->addChild(popup, kTopListZ);
}

void RankLayer::on_back_click(lumen::Ref*, unsigned) {
    GameLayer* game = GameLayer::shareScene();
    LM_GUARD(game != nullptr);
    game->replayerLayer(HomePageLayer::createCCBNodeAndAnmitionmanage(kHomeFile, kHomeFile), GameLayer::kHomeZ);
}

// Only the request is sent here; the popup waits for the reward notification, so a press alone
// changes nothing on the page.
void RankLayer::on_reward_click(lumen::Ref*, unsigned) { IndianaLogic::share()->action_rank_reward(); }

lumen::Node* RankLayer::createListRow() {
    return RankCell::createCCBNodeAndAnmitionmanage(RankCell::kFile, RankCell::kFile);
}

// The row is drawn from its element alone, so its position in the list does not matter.
void RankLayer::fillListRow(lumen::Node* row, lumen::Ref* element, size_t) { RankCell::fillRow(row, element); }

bool RankLayer::assignMember(lumen::Ref* target, const std::string& name, lumen::Node* node) {
    LAYOUT_MEMBERS_OF(target);
    LAYOUT_MEMBER("table_node", lumen::Node, table_node_);
    LAYOUT_MEMBER("rank_level_ttf", lumen::Label, rank_level_ttf_);
    LAYOUT_MEMBER("prestige_ttf", lumen::Label, prestige_ttf_);
    LAYOUT_MEMBER("time_ttf", lumen::Label, time_ttf_);
    LAYOUT_MEMBER("m_pRewardBtn", lumen::Button, m_pRewardBtn_);
    return true;
}

lumen::SEL_Control RankLayer::resolveButtonHandler(lumen::Ref* target, const std::string& name) {
    LAYOUT_HANDLERS_OF(target);
    LAYOUT_HANDLER("on_rank_click", RankLayer::on_rank_click);
    LAYOUT_HANDLER("on_back_click", RankLayer::on_back_click);
    LAYOUT_HANDLER("on_reward_click", RankLayer::on_reward_click);
    return nullptr;
}

void RankLayer::onEnter() {
    LayoutListScreen::onEnter();
    // Observers are in place before the query, so even an immediate reply reaches load_end.
    observeAll(this, kObserved);
    IndianaLogic::share()->query_arena_can_challenge();
}

void RankLayer::onExit() {
    stopObservingAll(this, kObserved);
    LayoutListScreen::onExit();
}
