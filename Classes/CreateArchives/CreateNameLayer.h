#pragma once
#include <string>

#include "LayoutNode.h"
#include "engine/scene/Layer.h"
#include "engine/ui/Button.h"
#include "engine/ui/EditBox.h"

// The name step of role creation: a name box where the layout's
// "name_input_btn" stands, filled with a random name when the layer has
// loaded and again on each press of the dice button; the done button hands
// the box's text on as it stands (the server judges the name).
class CreateNameLayer : public LayoutNode<CreateNameLayer, lumen::Layer> {
public:
    // The sheet that holds the name box's background frame.
    static constexpr const char* kSheet = "create_role_image.plist";
    static constexpr const char* kBoxFrame = "Button_Image.png";

    LAYOUT_CREATE(CreateNameLayer)
    bool init() override;

    // Shows the layer and plays its "open" timeline.
    void theOpen();

    void on_done_click(lumen::Ref* sender, unsigned event);
    void on_rand_name_click(lumen::Ref* sender, unsigned event);
    void on_open_name_input_click(lumen::Ref* sender, unsigned event);

    // The name box (null before the layout has loaded, or when it has no
    // "name_input_btn").
    lumen::EditBox* nameBox() const { return name_box_.get(); }

    bool assignMember(lumen::Ref* target, const std::string& name, lumen::Node* node) override;
    lumen::SEL_Control resolveButtonHandler(lumen::Ref* target, const std::string& name) override;
    void onNodeLoaded(lumen::Node* node, lumen::NodeLoader* loader) override;

protected:
    ~CreateNameLayer() override;

private:
    lumen::RefPtr<lumen::Button> name_input_btn_;
    lumen::RefPtr<lumen::EditBox> name_box_;
    bool sheetLoaded_ = false;
};
LAYOUT_LOADER(CreateNameLayer)
LAYOUT_REGISTER(CreateNameLayer, "CreateNameLayer", "CreateNameLayer", createCCBNodeAndAnmitionmanage)
