#pragma once
// The update popup that the login screen lays over itself: it starts the
// version check when its layout has loaded, shows each step of the update
// road in a log line, download and unpacking progress in a text and a bar,
// and, when the road ends or fails, shows its close button and opens the
// channel sign-in. It is where the logic service hands the version check's
// statuses (the update notifier). It swallows the touches below it.
#include <string>
#include <vector>

#include "LayoutPopup.h"
#include "ServiceBaseLib/icheck_version_notifier.h"
#include "engine/scene/Label.h"
#include "engine/scene/ProgressBar.h"
#include "engine/scene/Sprite.h"
#include "engine/ui/Button.h"

class check_version_test_node : public LayoutPopup<check_version_test_node>, public icheck_version_notifier {
public:
    // The layout file both update popups are built from (and its class name).
    static constexpr const char* kLayoutFile = "GameNoticeBoardLayer";
    // The tag of the bar's running progress action.
    static constexpr int kProgressActionTag = 4103;

    LAYOUT_CREATE(check_version_test_node)
    using LayoutNode::createCCBNodeAndAnmitionmanage;
    // The popup from its layout; null when the file cannot be read.
    static check_version_test_node* createCCBNodeAndAnmitionmanage();

    void begin_platform_login();
    void update_local_info();
    void onCloseClick(lumen::Ref* sender, unsigned event);

    // The update notifier.
    void on_begin_connect_to_server() override;
    void on_error(EM_CHECK_VERSION_STATUS_ERROR_TYPE code) override;
    void on_get_version_info_result(EM_CHECK_VERSION_VERSION_INFO_GET_RESULT_FLAG flag) override;
    void on_begin_analyzing_version_info() override;
    void on_need_upgrade_app_version(ST_CHECK_VERSION_APP_VERSION_INFO& info) override;
    void on_analizing_version_info_result(EM_CHECK_VERSION_ANALYZING_VERSION_RESULT_FLAG flag) override;
    void on_need_upgrade_res_version(std::vector<ST_CHECK_VERSION_RES_VERSION_INFO>& list) override;
    void on_upgrade_res_version_result(EM_CHECK_VERSION_RES_UPGRADING_RESULT_FLAG flag, std::string& download_address,
                                       int ver) override;
    void on_upgrade_res_version_begin_download() override;
    void on_upgrade_res_version_download_status(ST_HTTP_CLIENT_DOWNLOAD_PROGRESS_INFO* info) override;
    void on_upgrade_res_version_begin_unzip() override;
    void on_upgrade_res_version_unzip_status(ST_UNZIP_CLIENT_UNZIP_PROGRESS_INFO* info) override;
    void on_upgrade_res_version_suc(int ver) override;
    void on_get_server_list_failed(int code) override;
    void on_get_server_list_ok(std::vector<ST_CHECK_VERSION_SERVER_INFO>& list) override;

    bool assignMember(lumen::Ref* target, const std::string& name, lumen::Node* node) override;
    lumen::SEL_Control resolveButtonHandler(lumen::Ref* target, const std::string& name) override;
    void onNodeLoaded(lumen::Node* node, lumen::NodeLoader* loader) override;
    void onEnter() override;

    // The bar made from "_download_progress" when the popup entered the
    // stage (null before).
    lumen::ProgressBar* progressBar() const { return progress_bar_.get(); }

protected:
    ~check_version_test_node() override;

private:
    void setLog(const std::string& text);
    // Shows the bar (from 0 when it was hidden) and runs it over 0.5 s from
    // where it stands to `percent`.
    void moveBarTo(float percent);
    void hideBar();

    lumen::RefPtr<lumen::Button> _btn_close;
    lumen::RefPtr<lumen::Label> _label_log;
    lumen::RefPtr<lumen::Label> _label_test;
    lumen::RefPtr<lumen::Label> _label_local_info;
    lumen::RefPtr<lumen::Label> _label_progress;
    lumen::RefPtr<lumen::Sprite> _download_progress;
    lumen::RefPtr<lumen::ProgressBar> progress_bar_;
};
LAYOUT_LOADER(check_version_test_node)
LAYOUT_REGISTER(check_version_test_node, "GameNoticeBoardLayer", "GameNoticeBoardLayer", createCCBNodeAndAnmitionmanage)
