/*
 * Drives the update popup from the statuses of the version check. Loading the layout posts the
 * local versions and paths to the check service as JSON; the service's progress comes back through
 * the on_ methods, which write the log line, move the bar and refresh the version label. Several
 * of them finish in begin_platform_login, which reveals the close button and starts the channel
 * sign-in. The bar does not exist until onEnter has built it from the layout's image, so the bar
 * helpers do nothing before that.
 */
#include "LoginScene/check_version_test_node.h"

#include <json/value.h>

#include <string>

#include "GameData/global_config.h"
#include "ServiceBaseLib/CFSocketConnectLog.h"
#include "ServiceBaseLib/ST_EVENT.h"
#include "ServiceBaseLib/check_version_keys.h"
#include "ServiceBaseLib/check_version_service.h"
#include "ServiceBaseLib/http_client.h"
#include "Util/NodexJson.h"
#include "Util/TextFormat.h"
#include "engine/actions/ProgressTo.h"
#include "engine/platform/Log.h"
#include "platform_info.h"

namespace {

const float kBarSeconds = 0.5f;

// Takes a double so that speeds and byte counts of different number types go through the same
// formatter, which writes its result into the string passed to it.
std::string byteText(double bytes) {
    std::string text;
    http_client::auto_format_byte_size_string(bytes, text);
    return text;
}

}  // namespace

check_version_test_node* check_version_test_node::createCCBNodeAndAnmitionmanage() {
    return createCCBNodeAndAnmitionmanage(kLayoutFile, kLayoutFile);
}

check_version_test_node::~check_version_test_node() {
    // The logic service must not call a popup that is gone; another popup
    // that took its place stays.
    CFSocketConnectLog* relay = CFSocketConnectLog::CreateNew();
    if (relay->GetNotifier() == this) relay->SetNotifier(nullptr);
}

bool check_version_test_node::assignMember(lumen::Ref* target, const std::string& name, lumen::Node* node) {
    LAYOUT_MEMBERS_OF(target);
    LAYOUT_MEMBER("_btn_close", lumen::Button, _btn_close);
    LAYOUT_MEMBER("_label_log", lumen::Label, _label_log);
    LAYOUT_MEMBER("_label_test", lumen::Label, _label_test);
    LAYOUT_MEMBER("_label_local_info", lumen::Label, _label_local_info);
    LAYOUT_MEMBER("_label_progress", lumen::Label, _label_progress);
    LAYOUT_MEMBER("_download_progress", lumen::Sprite, _download_progress);
    return true;
}

lumen::SEL_Control check_version_test_node::resolveButtonHandler(lumen::Ref* target, const std::string& name) {
    LAYOUT_HANDLERS_OF(target);
    // The layout names this handler "onNextClick" although it closes the popup; the text has to
    // match the layout, not the method.
    LAYOUT_HANDLER("onNextClick", check_version_test_node::onCloseClick);
    return nullptr;
}

void check_version_test_node::onNodeLoaded(lumen::Node*, lumen::NodeLoader*) {
    // The check starts as soon as the popup exists: the local versions (a
    // resource version of 0 is announced as 1), the platform, where the
    // gate is and where packages go.
    global_config* config = global_config::share();
    Json::Value root(Json::objectValue);
    // Only the announced value is raised to 1. The configuration keeps its 0, and
    // update_local_info goes on showing 0 until a real version is stored.
    root[check_version_keys::kLocalAppVer] = config->l_app_ver == 0 ? 1 : config->l_app_ver;
    root[check_version_keys::kLocalResVer] = config->l_res_ver == 0 ? 1 : config->l_res_ver;
    root[check_version_keys::kLocalPlatformType] = static_cast<unsigned>(config->l_platform_type);
    root[check_version_keys::kLocalPlatformId] = static_cast<unsigned>(config->l_platform_id);
    root[check_version_keys::kGateHost] = config->gate_host;
    root[check_version_keys::kWritableDir] = config->writable_dir;
    std::string text = NodexJson::compactText(root);
    // The length counts the terminating zero, so the receiver gets a complete C string: a text of
    // 120 bytes is posted with length 121.
    check_version_service::CreateNew()->PostEvent(0, EVENT_CHECK_VERSION, static_cast<int32_t>(text.size() + 1),
                                                  text.c_str());
}

void check_version_test_node::onEnter() {
    LayoutPopup::onEnter();
    update_local_info();
    // The bar takes the place of its image once; entering again keeps it.
    if (progress_bar_ || !_download_progress) return;
    // The parent has to be read before the image is detached, since the bar is added to the same
    // parent afterwards.
    lumen::Node* parent = _download_progress->parent();
    if (parent == nullptr) return;
    lumen::Point position = _download_progress->position();
    // The image leaves the tree first because the bar is going to draw it. The member still holds
    // a reference, so the sprite outlives its removal from the parent.
    _download_progress->detach(true);
    progress_bar_ = lumen::ProgressBar::create(_download_progress.get());
    if (!progress_bar_) return;
    progress_bar_->setType(lumen::ProgressBar::Type::Bar);
    progress_bar_->setAnchor(lumen::Point(0, 0.5f));
    progress_bar_->setPosition(position);
    // With the midpoint at the left edge and a change rate in x only, the bar grows from left to
    // right at its full height.
    progress_bar_->setMidpoint(lumen::Point(0, 0));
    progress_bar_->setChangeRate(lumen::Point(1, 0));
    parent->addChild(progress_bar_.get(), 0);
    progress_bar_->setVisible(true);
}

void check_version_test_node::onCloseClick(lumen::Ref*, unsigned) { closePopup(); }

// Every widget is tested first because a layout may lack it; the sign-in is started even when
// there is no button or label to change.
void check_version_test_node::begin_platform_login() {
    if (_btn_close) _btn_close->setVisible(true);
    if (_label_progress) _label_progress->setVisible(false);
    platform_info::shared()->begin_platform_login();
}

// Reads the configuration anew at each call, so it has to be called again after a package has
// changed the resource version. The numbers are the stored ones, without the raise to 1 that
// onNodeLoaded applies.
void check_version_test_node::update_local_info() {
    global_config* config = global_config::share();
    if (_label_local_info) {
        _label_local_info->setString(
            TextFormat::fill("本地APP版本%d 本地资源版本%d", {config->l_app_ver, config->l_res_ver}));
    }
}

void check_version_test_node::setLog(const std::string& text) {
    // A layout without the log label drops the message; the update itself goes on.
    if (_label_log) _label_log->setString(text);
}

void check_version_test_node::moveBarTo(float percent) {
    if (!progress_bar_) return;
    if (!progress_bar_->visible()) {
        // hideBar leaves the old percentage in place. Without this reset, a bar hidden at 100
        // would come back full and run backwards to the first new value.
        progress_bar_->setPercent(0);
        progress_bar_->setVisible(true);
    }
    // A report that comes before the last move has ended takes over from
    // where the bar stands.
    progress_bar_->stopActionByTag(kProgressActionTag);
    // The old move has been stopped by now, as two moves at once would both set the percentage. If
    // reports of 40 and then 55 arrive and the bar has reached 33, the new move runs from 33 to 55
    // and again takes the full time.
    lumen::Action* move = lumen::ProgressFromTo::create(kBarSeconds, progress_bar_->percent(), percent);
    // The tag is what lets the next call find this move and stop it.
    move->setTag(kProgressActionTag);
    progress_bar_->runAction(move);
}

// Only the visibility changes: the bar stays in the tree and moveBarTo can show it again.
void check_version_test_node::hideBar() {
    if (progress_bar_) progress_bar_->setVisible(false);
}

void check_version_test_node::on_begin_connect_to_server() {
    lumen::logDebug("check_version_test_node::on_begin_connect_to_server");
    setLog("开始连接网关服务器...");
}

// The code goes to the debug log only; the player sees a general message and can still sign in, so
// a failed check does not block the way into the game.
void check_version_test_node::on_error(EM_CHECK_VERSION_STATUS_ERROR_TYPE code) {
    lumen::logDebug("check_version_test_node::on_error %d", code);
    setLog("检查版本出错");
    begin_platform_login();
}

void check_version_test_node::on_get_version_info_result(EM_CHECK_VERSION_VERSION_INFO_GET_RESULT_FLAG flag) {
    lumen::logDebug("check_version_test_node::on_get_version_info_result %d", flag);
    setLog(flag != 0 ? "取版本信息出错" : "取版本信息成功...");
    begin_platform_login();
}

void check_version_test_node::on_begin_analyzing_version_info() {
    lumen::logDebug("check_version_test_node::on_begin_analyzing_version_info");
    setLog("开始分析版本信息...");
}

void check_version_test_node::on_need_upgrade_app_version(ST_CHECK_VERSION_APP_VERSION_INFO& info) {
    setLog(TextFormat::fill("需要更新程序版本到最新的%d", {info.ver}));
    lumen::logDebug("check_version_test_node::on_need_upgrade_app_version app ver %d, base url: %s", info.ver,
                    info.download_url.c_str());
    // The host updates the application; the sign-in stays closed.
    global_config::share()->show_app_update_by_platform(info);
}

// Success changes nothing but the log line. A failure goes on to the sign-in, as on_error does.
void check_version_test_node::on_analizing_version_info_result(EM_CHECK_VERSION_ANALYZING_VERSION_RESULT_FLAG flag) {
    lumen::logDebug("check_version_test_node::on_analizing_version_info_result %d", flag);
    if (flag == 0) {
        setLog("分析版本信息完成...");
        return;
    }
    setLog("分析版本信息出错");
    begin_platform_login();
}

void check_version_test_node::on_need_upgrade_res_version(std::vector<ST_CHECK_VERSION_RES_VERSION_INFO>& list) {
    const int count = static_cast<int>(list.size());
    lumen::logDebug("get res update, count %d", count);
    // An empty list must not reach the post below: nothing is announced and no download is
    // allowed.
    if (count == 0) return;
    setLog(TextFormat::fill("有%d个需要更新的资源文件", {count}));
    // The downloads start without asking the player (proceed, resume wished).
    check_version_service::CreateNew()->PostEvent(0, EVENT_ALLOW_DOWNLOAD, 0, nullptr, 1, 1);
}

void check_version_test_node::on_upgrade_res_version_result(EM_CHECK_VERSION_RES_UPGRADING_RESULT_FLAG flag,
                                                            std::string& download_address, int ver) {
    lumen::logDebug("check_version_test_node::on_upgrade_res_version_result %d, file_name %s, ver %d", flag,
                    download_address.c_str(), ver);
    // An installed package has raised the local resource version already.
    // A failed one ends the road here: no sign-in and no close button; the
    // next start asks for the packages still missing.
    if (flag == 0) {
        // The label is filled from the configuration, not from the version passed in, which is
        // only logged.
        update_local_info();
    } else {
        setLog("资源更新失败,请重新启动游戏");
    }
}

void check_version_test_node::on_upgrade_res_version_begin_download() {
    lumen::logDebug("check_version_test_node::on_upgrade_res_version_begin_download");
    setLog("开始下载资源更新包...");
}

// Updates the text at each report, but the bar only when the total is known. The share is computed
// in floating point: 30000000 of 40000000 bytes gives 75, while 30000000 times 100 would not fit a
// 32-bit integer.
void check_version_test_node::on_upgrade_res_version_download_status(ST_HTTP_CLIENT_DOWNLOAD_PROGRESS_INFO* info) {
    if (info == nullptr) return;
    lumen::logDebug("check_version_test_node::on_upgrade_res_version_download_status, (%d)/(%d)-(%d)b/s",
                    info->received, info->total, info->speed);
    if (_label_progress) {
        _label_progress->setString(TextFormat::fill(
            "下载:%s 速度:%s 进度:%s/%s",
            {std::string(info->file_name), byteText(info->speed), byteText(info->received), byteText(info->total)}));
    }
    // A total of -1 (not known) or 0 leaves the bar where it is.
    if (info->total > 0) moveBarTo(static_cast<float>(info->received * 100.0 / info->total));
}

void check_version_test_node::on_upgrade_res_version_begin_unzip() {
    lumen::logDebug("check_version_test_node::on_upgrade_res_version_begin_unzip");
    setLog("开始解压...");
}

void check_version_test_node::on_upgrade_res_version_unzip_status(ST_UNZIP_CLIENT_UNZIP_PROGRESS_INFO* info) {
    if (info == nullptr) return;
    lumen::logDebug("check_version_test_node::on_upgrade_res_version_unzip_status %d/%d %s", info->index, info->count,
                    info->name);
    if (_label_progress) {
        _label_progress->setString(TextFormat::fill(
            "解压:%s 进度:%s/%s", {std::string(info->name), std::to_string(info->index), std::to_string(info->count)}));
    }
    // The test prevents a division by zero. The third of 8 files gives 37.5 percent, the last one
    // 100.
    if (info->count > 0) moveBarTo(static_cast<float>(info->index * 100.0 / info->count));
    // The label is refreshed with each report, so a resource version raised during unpacking shows
    // without waiting for the final status.
    update_local_info();
}

void check_version_test_node::on_upgrade_res_version_suc(int ver) {
    lumen::logDebug("check_version_test_node::on_upgrade_res_version_suc %d", ver);
    update_local_info();
    // The bar goes before the sign-in starts; begin_platform_login hides the progress text but
    // leaves the bar alone.
    hideBar();
    setLog("更新资源成功!");
    begin_platform_login();
}

// The failure is written to the debug log only, so the log line keeps its last message while the
// sign-in opens.
void check_version_test_node::on_get_server_list_failed(int code) {
    lumen::logDebug("check_version_test_node::on_get_server_list_failed %d", code);
    begin_platform_login();
}

// The list is only logged here and not kept; this popup leaves the choice of a server to others.
// The bar is hidden in this method too, because this status may arrive without
// on_upgrade_res_version_suc having hidden it.
void check_version_test_node::on_get_server_list_ok(std::vector<ST_CHECK_VERSION_SERVER_INFO>& list) {
    for (const auto& server : list) {
        lumen::logDebug("server:%s, address=%s:%d", server.name.c_str(), server.address.c_str(), server.port);
    }
    setLog("取服务器列表完成!请关闭此窗口进入游戏.");
    hideBar();
    begin_platform_login();
}
