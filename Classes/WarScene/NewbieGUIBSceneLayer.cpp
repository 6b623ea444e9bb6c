#include "WarScene/NewbieGUIBSceneLayer.h"

#include <string>

#include "GameData/drop_objectObject.h"
#include "NotificationNames.h"
#include "Util/FileUtil.h"
#include "Util/NodexJson.h"
#include "WarScene/BattleEnd.h"
#include "WarScene/BattlePushData.h"
#include "WarScene/BattleResultObject.h"
#include "WarScene/BattlefeildCardLayer.h"
#include "WarScene/DropRewardIcon.h"
#include "WarScene/dropObject.h"
#include "engine/core/Engine.h"
#include "engine/platform/Log.h"

namespace {

constexpr const char* kBattleBody = "b_f_d";

// What the tutorial listens to besides what every battle scene does.
const BattleStageLayer::Observer kObservers[] = {
    {BATTLESKILL_ANIMATION_END, notification_selector(NewbieGUIBSceneLayer::launch_skill_return)},
};

void post(const char* name) { lumen::Engine::current()->notifications().post(name); }

}  // namespace

NewbieGUIBSceneLayer::NewbieGUIBSceneLayer() = default;
NewbieGUIBSceneLayer::~NewbieGUIBSceneLayer() = default;

bool NewbieGUIBSceneLayer::init() {
    battle_server_ = NewbieGUIBServer::create();
    if (!BattleStageLayer::init()) return false;
    // Role skills take the role-skill table's first row, whatever the new
    // player's own skill.
    card_layer_->set_tutorial(true);
    return true;
}

const BattleStageLayer::Observer* NewbieGUIBSceneLayer::ownObservers(size_t* count) const {
    *count = sizeof(kObservers) / sizeof(kObservers[0]);
    return kObservers;
}

bool NewbieGUIBSceneLayer::holdPlay() {
    if (played_ != kUnionSkillAfter) return false;
    // The guide teaches the union skill; its animation's end resumes play.
    post(NEWBIEGUIDEBS_UNION_SKILL_NOTFICATION);
    set_scene_state(BattlefieldSceneState_Waiting);
    return true;
}

void NewbieGUIBSceneLayer::actionStarting(BattlePushData* action) {
    lumen::logDebug("tutorial action, skill type %d", action->get_battle_push_skill_type());
    ++played_;
}

void NewbieGUIBSceneLayer::gameEndToReward(BattleResultObject* result) {
    int items = 0;
    if (lumen::Array* drops = result->get_battle_result_d_o_l()) {
        for (lumen::Ref* ref : *drops) {
            auto* drop = lumen::as<dropObject>(ref);
            drop_objectObject* row = drop != nullptr ? drop->getdrop_config() : nullptr;
            if (row != nullptr && row->getdrop_object_drop_type() == DropRewardIcon::kItem)
                items += drop->getdrop_count();
        }
    }
    flyAward(items);
}

void NewbieGUIBSceneLayer::showResultPanel() {
    lumen::Array* records = battle_server_->get_push_reuslt_list();
    if (records == nullptr || records->empty()) return;
    auto* result = lumen::as<BattleResultObject>(records->at(0));
    if (result == nullptr) return;
    if (init_) result->set_battle_node_id(init_->get_battle_node_id());
    const bool won = result->get_battle_result_rst() == BattleResultObject::kWon;
    BattleEnd* panel = createResultPanel(won);
    if (panel != nullptr) {
        if (!won) panel->setLabelNodeVisiable(false);
        panel->set_result_object(result);
        addChild(panel, kPanelZ);
    }
    // The reader logged a panel it could not build: the guide moves on all the same.
    if (!won) tellTheGuide();
    records->removeAt(0);
}

void NewbieGUIBSceneLayer::process_battle_info(lumen::Ref*, lumen::Ref*) {
    Json::Value file;
    const std::string text = FileUtil::loadFileToPath(kInitFile);
    const std::string body = NodexJson::parse(text, file) ? NodexJson::memberText(file, kBattleBody) : std::string();
    if (body.empty()) {
        // No battle to show: the guide goes on without it.
        lumen::logError("%s: no tutorial battle to play", kInitFile);
        set_scene_state(BattlefieldSceneState_Waiting);
        tellTheGuide();
        return;
    }
    readBattleBody(body);
}

void NewbieGUIBSceneLayer::tellTheGuide() {
    if (guide_told_) return;
    guide_told_ = true;
    post(NEWBIEGUIDEBS_NOTFICATION);
}

// Played locally: the guide asks for no request.
void NewbieGUIBSceneLayer::on_use_union_skill(lumen::Ref*) { playUnionSkillAnimation(); }

// Counted as played, so play goes on past the lesson.
void NewbieGUIBSceneLayer::launch_skill_return(lumen::Ref*) {
    ++played_;
    set_scene_state(BattlefieldSceneState_Playing);
}

// The guide covers the panel; its touch returns nowhere.
void NewbieGUIBSceneLayer::on_click_lose_layer(lumen::Ref*) {}
