#pragma once
// The gift-code popup, which the role detail popup opens as its own child:
// the player types a code of up to 12 digits in an edit box that slides out
// of sight while it is edited and leaves the code in the label it stands
// over; the done button redeems the code in the label, and the drops it
// gave open in the reward popup on top of this one. It stays until the
// player cancels it.
#include <cstddef>
#include <string>

#include "BanPenetrateTouchLayer.h"
#include "LayoutNode.h"
#include "engine/base/RefPtr.h"
#include "engine/scene/Label.h"
#include "engine/scene/NinePatch.h"
#include "engine/ui/EditBox.h"

class GiftCodeInputNode : public LayoutNode<GiftCodeInputNode, BanPenetrateTouchLayer>, public lumen::EditBoxDelegate {
public:
    static constexpr int kCodeBoxTag = 92120;
    static constexpr size_t kCodeMaxLength = 12;
    static constexpr float kCodeFontSize = 14;
    static constexpr const char* kBoxImage = "Button_Image.png";
    // Where the box stands while it is edited: out of sight.
    static constexpr float kEditingX = 10000;

    LAYOUT_CREATE(GiftCodeInputNode)

    // The edit box (null until the layout has been read).
    lumen::EditBox* codeBox() const { return code_box_; }
    // The code typed, as it will be sent.
    std::string code() const;

    void on_done_click(lumen::Ref* sender, unsigned event);
    void on_cancel_click(lumen::Ref* sender, unsigned event);
    // The reply to the redemption (manager, result).
    void on_active_gift_code_result(lumen::Ref* manager, lumen::Ref* result);

    void editBegan(lumen::EditBox* box) override;
    void textChanged(lumen::EditBox* box, const std::string& text) override;
    void editEnded(lumen::EditBox* box) override;

    bool assignMember(lumen::Ref* target, const std::string& name, lumen::Node* node) override;
    lumen::SEL_Control resolveButtonHandler(lumen::Ref* target, const std::string& name) override;
    void onNodeLoaded(lumen::Node* node, lumen::NodeLoader* loader) override;
    void onEnter() override;
    void onExit() override;

protected:
    ~GiftCodeInputNode() override;

private:
    lumen::EditBox* code_box_ = nullptr;  // in the layout's tree
    lumen::RefPtr<lumen::Label> _label_input_code_;
    lumen::RefPtr<lumen::NinePatch> _input_sprite_;
};
LAYOUT_LOADER(GiftCodeInputNode)
LAYOUT_REGISTER(GiftCodeInputNode, "GiftCodeInputNode", "GiftCodeInputNode", createCCBNodeAndAnmitionmanage)
