#pragma once
// One row of the server list popup: the server's name and its status icon
// over a button that chooses the server. The row keeps only the server's
// id, never the entry itself.
#include <string>

#include "LayoutNode.h"
#include "engine/scene/Label.h"
#include "engine/scene/Sprite.h"

class ServiceBoardCell : public LayoutNode<ServiceBoardCell, lumen::Node> {
public:
    // The sheet of the status icons; every row holds it while it lives.
    static constexpr const char* kIconSheet = "server_status.plist";
    // The status icons: recommended (status 1), smooth (2), busy (any other).
    static constexpr const char* kIconRecommended = "ui_tuijian.png";
    static constexpr const char* kIconSmooth = "ui_liuchang.png";
    static constexpr const char* kIconBusy = "ui_huobao.png";

    LAYOUT_CREATE(ServiceBoardCell)
    bool init() override;

    int get_service_id() const { return service_id_; }
    void set_service_id(int id) { service_id_ = id; }

    void updateName(const std::string& name);
    void updateStatus(int status);
    // Posts "SERVICE_ID_PUSH" with the row's server id.
    void onSelectClick(lumen::Ref* sender, unsigned event);

    bool assignMember(lumen::Ref* target, const std::string& name, lumen::Node* node) override;
    lumen::SEL_Control resolveButtonHandler(lumen::Ref* target, const std::string& name) override;

protected:
    ~ServiceBoardCell() override;

private:
    lumen::RefPtr<lumen::Label> service_name_;
    lumen::RefPtr<lumen::Sprite> service_status_;
    int service_id_ = 0;
    bool sheet_loaded_ = false;
};
LAYOUT_LOADER(ServiceBoardCell)
LAYOUT_REGISTER(ServiceBoardCell, "ServiceBoard", "ServiceBoard", openCCBIFileNode)
