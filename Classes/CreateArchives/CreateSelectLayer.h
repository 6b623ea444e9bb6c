#pragma once
#include <string>

#include "LayoutNode.h"
#include "engine/scene/Label.h"
#include "engine/scene/Node.h"
#include "engine/scene/Sprite.h"

class create_role_cardObject;

// The starting-card carousel of role creation: three cards, one in the
// centre (larger, in front, its mark white) and one on each side (smaller,
// marks grey). The rows of "create_role_card.json" give the cards, the first
// three in file order; a card's description shows under the carousel. The
// done button hands the chosen row's card type on to the name step.
class CreateSelectLayer : public LayoutNode<CreateSelectLayer, lumen::Node> {
public:
    static constexpr int kCardCount = 3;
    static constexpr int kFirstIndex = 2;  // the card shown when the layer has loaded
    static constexpr float kCentreScale = 1.2f;
    static constexpr float kSideScale = 0.7f;
    static constexpr int kCentreZ = 1;
    static constexpr unsigned char kChosenShade = 255;
    static constexpr unsigned char kOtherShade = 166;
    static constexpr int kPulseActionTag = 4107;
    static constexpr float kPulseSeconds = 0.8f;
    static constexpr float kPulseScale = 0.8f;

    LAYOUT_CREATE(CreateSelectLayer)

    int get_selectType() const { return select_type_; }
    void set_selectType(int index) { select_type_ = index; }

    // Shows the card at the index as chosen: its description, and for
    // indexes 0 to 2 the marks and the cards moved into their places.
    void selectSpriteImageChanage(int index);
    // The next card (2 wraps to 0) and the previous one (0 wraps to 2).
    void nextSelectSpriteImageChanage();
    void lastSelectSpriteImageChanage();

    // The seconds a card takes to reach its place: the way from the centre
    // to the right place at half a window width a second.
    static float moveSeconds();

    void on_select_click_1(lumen::Ref* sender, unsigned event);
    void on_select_click_2(lumen::Ref* sender, unsigned event);
    void on_select_click_3(lumen::Ref* sender, unsigned event);
    void on_done_click(lumen::Ref* sender, unsigned event);

    bool assignMember(lumen::Ref* target, const std::string& name, lumen::Node* node) override;
    lumen::SEL_Control resolveButtonHandler(lumen::Ref* target, const std::string& name) override;
    void onNodeLoaded(lumen::Node* node, lumen::NodeLoader* loader) override;
    // Any timeline's end starts the glow's pulse; the end of "close" also
    // goes on to the name step.
    void onTimelineDone(const std::string& name) override;

protected:
    ~CreateSelectLayer() override = default;

private:
    // The starting card at the index (null when the table has no such row).
    static create_role_cardObject* rowAt(int index);
    // Posts the chosen row's card type and hides the layer; nothing at all
    // when the chosen index has no row.
    void goToNameStep();
    void placeCard(lumen::Node* card, lumen::Point place, float scale, float seconds);
    void startPulse();

    lumen::RefPtr<lumen::Sprite> sprite_1_;
    lumen::RefPtr<lumen::Sprite> sprite_2_;
    lumen::RefPtr<lumen::Sprite> sprite_3_;
    lumen::RefPtr<lumen::Node> node_1_;
    lumen::RefPtr<lumen::Node> node_2_;
    lumen::RefPtr<lumen::Node> node_3_;
    lumen::RefPtr<lumen::Sprite> eff_sprite_;
    lumen::RefPtr<lumen::Label> des_ttf_;
    int select_type_ = 0;
};
LAYOUT_LOADER(CreateSelectLayer)
LAYOUT_REGISTER(CreateSelectLayer, "CreateSelectLayer", "CreateSelectLayer", createCCBNodeAndAnmitionmanage)
