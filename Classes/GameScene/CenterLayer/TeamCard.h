#pragma once
// The small card portrait of every card list, team slot, ranking row and
// picker: the picture, its quality frame, the profession icon, the quality
// step badge and the star row. It is told a card type id and looks the type
// up itself, in the player card table and then in the monster card table.
#include <string>

#include "LayoutNode.h"
#include "engine/base/RefPtr.h"
#include "engine/scene/Sprite.h"

class StarNode;

class TeamCard : public LayoutNode<TeamCard, lumen::Node> {
public:
    static constexpr float kMoveSeconds = 0.3f;

    LAYOUT_CREATE(TeamCard)
    bool init() override;

    // The card TYPE drawn.
    virtual int get_card_id() const { return card_id_; }
    virtual void set_card_id(int id) { card_id_ = id; }
    // The player card's own id, kept for the screen that shows it.
    virtual int get_card_p_id() const { return card_p_id_; }
    virtual void set_card_p_id(int id) { card_p_id_ = id; }

    // Draws the card type; a type in neither card table leaves the portrait
    // as it is.
    void upload_value();
    // The badge of the quality steps 4 to 9; hidden for any other quality.
    void set_quality_lvl(int quality);
    // Slides to the point over 0.3 s, unless the portrait is there already.
    void moveToNewPos(lumen::Point point);
    StarNode* starNode() const { return star_row_; }

    void on_select_click(lumen::Ref* sender, unsigned event);

    void onEnter() override;
    void onNodeLoaded(lumen::Node* node, lumen::NodeLoader* loader) override;
    bool assignMember(lumen::Ref* target, const std::string& name, lumen::Node* node) override;
    lumen::SEL_Control resolveButtonHandler(lumen::Ref* target, const std::string& name) override;

protected:
    ~TeamCard() override;

private:
    // What both card tables give a portrait.
    struct Look {
        std::string image;
        int quality = 0;
        int star = 0;
        int profession = 0;
    };
    bool lookUp(Look& look) const;
    void showProfession(int profession);

    int card_id_ = 0;
    int card_p_id_ = 0;
    StarNode* star_row_ = nullptr;  // a child of the placeholder's parent
    lumen::RefPtr<lumen::Sprite> quailty_sprite_;
    lumen::RefPtr<lumen::Sprite> card_sprite_;
    lumen::RefPtr<lumen::Node> star_node_;
    lumen::RefPtr<lumen::Sprite> quality_lvl_sprite_;
    lumen::RefPtr<lumen::Sprite> profession_sprite_;
};
LAYOUT_LOADER(TeamCard)
LAYOUT_REGISTER(TeamCard, "TeamCard", "TeamCard", createCCBNodeAndAnmitionmanage)
