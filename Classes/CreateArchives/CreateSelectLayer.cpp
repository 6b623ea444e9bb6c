/*
 * Turns an index into an arrangement of three cards. The first load, the select buttons and the
 * next and previous steps all end in selectSpriteImageChanage, which keeps the index in
 * select_type_, shows the row's text and starts the moves. The done button and the end of the
 * "close" timeline both lead to goToNameStep, which looks up the row at select_type_ and posts its
 * card type.
 */
#include "CreateArchives/CreateSelectLayer.h"

#include "GameData/LoadConfig.h"
#include "GameData/StringConfig.h"
#include "GameData/create_role_cardObject.h"
#include "NotificationNames.h"
#include "Util/TimeUtil.h"
#include "Util/ValueUtil.h"
#include "engine/actions/MoveTo.h"
#include "engine/actions/Repeat.h"
#include "engine/actions/ScaleBy.h"
#include "engine/actions/ScaleTo.h"
#include "engine/actions/Sequence.h"
#include "engine/base/Array.h"
#include "engine/base/String.h"
#include "engine/core/Engine.h"

namespace {

// The table kind of "create_role_card.json" in LoadConfig.
constexpr int kStartingCards = 1;
// The three places, as shares of the window's width and height.
constexpr float kCentreX = 0.5f;
constexpr float kCentreY = 0.5f;
constexpr float kRightX = 0.831f;
constexpr float kLeftX = 0.17f;
constexpr float kSideY = 0.625f;
// The move speed is the window width divided by this, a second.
constexpr float kSpeedDivisor = 0.5f;

// Worked out from the window size at each call: in a window of 640 by 960, the shares 0.831 and
// 0.625 give the point (531.84, 600).
lumen::Point place(float x, float y) {
    const lumen::Size window = ValueUtil::getWinSize();
    return lumen::Point(x * window.width, y * window.height);
}

void shade(lumen::Sprite* sprite, unsigned char value) {
    if (sprite != nullptr) sprite->setColor(lumen::Color3B(value, value, value));
}

}  // namespace

bool CreateSelectLayer::assignMember(lumen::Ref* target, const std::string& name, lumen::Node* node) {
    // A name the layout lacks leaves its pointer null, which is why the code below tests these
    // members before use.
    LAYOUT_MEMBERS_OF(target);
    LAYOUT_MEMBER("sprite_1", lumen::Sprite, sprite_1_);
    LAYOUT_MEMBER("sprite_2", lumen::Sprite, sprite_2_);
    LAYOUT_MEMBER("sprite_3", lumen::Sprite, sprite_3_);
    LAYOUT_MEMBER("node_1", lumen::Node, node_1_);
    LAYOUT_MEMBER("node_2", lumen::Node, node_2_);
    LAYOUT_MEMBER("node_3", lumen::Node, node_3_);
    LAYOUT_MEMBER("eff_sprite", lumen::Sprite, eff_sprite_);
    LAYOUT_MEMBER("des_ttf", lumen::Label, des_ttf_);
    return true;
}

lumen::SEL_Control CreateSelectLayer::resolveButtonHandler(lumen::Ref* target, const std::string& name) {
    LAYOUT_HANDLERS_OF(target);
    LAYOUT_HANDLER("on_select_click_1", CreateSelectLayer::on_select_click_1);
    LAYOUT_HANDLER("on_select_click_2", CreateSelectLayer::on_select_click_2);
    LAYOUT_HANDLER("on_select_click_3", CreateSelectLayer::on_select_click_3);
    LAYOUT_HANDLER("on_done_click", CreateSelectLayer::on_done_click);
    return nullptr;
}

// Moves select_type_ from its initial 0 to 2, so pressing done without choosing takes the row at
// index 2.
void CreateSelectLayer::onNodeLoaded(lumen::Node*, lumen::NodeLoader*) { selectSpriteImageChanage(kFirstIndex); }

float CreateSelectLayer::moveSeconds() {
    // The side places lie almost equally far from the centre, 0.331 and 0.33 of the width, so the
    // way to the right one serves for both. The three cards share this time and arrive together,
    // even the one that crosses from side to side.
    return TimeUtil::toSpeedForBetwennTwoPoints(place(kCentreX, kCentreY), place(kRightX, kSideY), kSpeedDivisor);
}

create_role_cardObject* CreateSelectLayer::rowAt(int index) {
    lumen::Array* rows = LoadConfig::load_config_for_filename(kStartingCards);
    // Negative indexes are turned away before the cast to size_t, which would make them huge.
    if (rows == nullptr || index < 0 || static_cast<size_t>(index) >= rows->count()) return nullptr;
    return lumen::as<create_role_cardObject>(rows->at(static_cast<size_t>(index)));
}

void CreateSelectLayer::selectSpriteImageChanage(int index) {
    // By index: the white mark, then the cards that go to the centre, to the
    // right and to the left.
    struct Arrangement {
        lumen::RefPtr<lumen::Sprite> CreateSelectLayer::*chosen;
        lumen::RefPtr<lumen::Node> CreateSelectLayer::*centre;
        lumen::RefPtr<lumen::Node> CreateSelectLayer::*right;
        lumen::RefPtr<lumen::Node> CreateSelectLayer::*left;
    };
    // Pointers to members let one static table serve every instance. From index 0 to 1, node_2_
    // goes from left to centre, node_3_ from centre to right and node_1_ from right to left. Mark
    // and node numbers need not agree: index 0 whitens sprite_1_ while node_3_ takes the centre.
    static const Arrangement kArrangements[kCardCount] = {
        {&CreateSelectLayer::sprite_1_, &CreateSelectLayer::node_3_, &CreateSelectLayer::node_1_,
         &CreateSelectLayer::node_2_},
        {&CreateSelectLayer::sprite_2_, &CreateSelectLayer::node_2_, &CreateSelectLayer::node_3_,
         &CreateSelectLayer::node_1_},
        {&CreateSelectLayer::sprite_3_, &CreateSelectLayer::node_1_, &CreateSelectLayer::node_2_,
         &CreateSelectLayer::node_3_},
    };

    // Stored before the range test, so an index outside 0 to 2 also becomes the choice that
    // goToNameStep looks up.
    select_type_ = index;
    create_role_cardObject* row = rowAt(index);
    if (des_ttf_) {
        // A choice without a row clears the text, so the former card's description does not stay
        // on screen.
        des_ttf_->setString(row != nullptr ? StringConfig::shareConfig()->getString(row->getcreate_role_card_desc())
                                           : std::string());
    }
    // Guards the array access below; the marks and cards then keep their last arrangement.
    if (index < 0 || index >= kCardCount) return;

    const Arrangement& arrangement = kArrangements[index];
    // All marks turn grey before the chosen one turns white; in the other order it would be greyed
    // again.
    for (lumen::Sprite* mark : {sprite_1_.get(), sprite_2_.get(), sprite_3_.get()}) shade(mark, kOtherShade);
    shade((this->*arrangement.chosen).get(), kChosenShade);

    const float seconds = moveSeconds();
    lumen::Node* centre = (this->*arrangement.centre).get();
    placeCard(centre, place(kCentreX, kCentreY), kCentreScale, seconds);
    if (centre != nullptr) centre->setZ(kCentreZ);
    placeCard((this->*arrangement.right).get(), place(kRightX, kSideY), kSideScale, seconds);
    placeCard((this->*arrangement.left).get(), place(kLeftX, kSideY), kSideScale, seconds);
}

// Starts both actions together with the same duration, so a card reaches its size as it reaches
// its place. The scale is a target, not a factor, so choosing the same card twice does not enlarge
// it further.
void CreateSelectLayer::placeCard(lumen::Node* card, lumen::Point to, float scale, float seconds) {
    if (card == nullptr) return;
    card->runAction(lumen::MoveTo::create(seconds, to));
    card->runAction(lumen::ScaleTo::create(seconds, scale));
}

void CreateSelectLayer::nextSelectSpriteImageChanage() {
    // Testing with >= also brings an index above 2, possible through set_selectType, back to 0.
    selectSpriteImageChanage(select_type_ >= kCardCount - 1 ? 0 : select_type_ + 1);
}

void CreateSelectLayer::lastSelectSpriteImageChanage() {
    selectSpriteImageChanage(select_type_ <= 0 ? kCardCount - 1 : select_type_ - 1);
}

void CreateSelectLayer::on_select_click_1(lumen::Ref*, unsigned) { selectSpriteImageChanage(0); }

// The numbers cross over: the second button chooses index 2, which brings node_1_ to the centre,
// and the third chooses index 1, which brings node_2_ there.
void CreateSelectLayer::on_select_click_2(lumen::Ref*, unsigned) { selectSpriteImageChanage(2); }

void CreateSelectLayer::on_select_click_3(lumen::Ref*, unsigned) { selectSpriteImageChanage(1); }

void CreateSelectLayer::on_done_click(lumen::Ref*, unsigned) { goToNameStep(); }

void CreateSelectLayer::goToNameStep() {
    // A table with fewer rows than cards leaves an index without a card:
    // there is nothing to create the role with, so the carousel stays.
    create_role_cardObject* row = rowAt(select_type_);
    if (row == nullptr) return;
    // The card type travels as decimal text, so a type of 7 is posted as "7" and the receiver has
    // to turn it back into a number.
    lumen::Engine::current()->notifications().post(
        CREATE_SELECT_TO_NEXT, lumen::String::create(std::to_string(row->getcreate_role_card_card_type())));
    setVisible(false);
}

void CreateSelectLayer::onTimelineDone(const std::string& name) {
    startPulse();
    if (name == "close") goToNameStep();
}

void CreateSelectLayer::startPulse() {
    // One pulse at a time: a second one would compound the glow's scale.
    if (!eff_sprite_ || eff_sprite_->actionByTag(kPulseActionTag) != nullptr) return;
    // Shrinks to 0.8 of the present scale in 0.8 seconds, then the reverse grows it by 1 / 0.8 =
    // 1.25. A beat thus lasts 1.6 seconds and ends at the scale it began with.
    lumen::ScaleBy* shrink = lumen::ScaleBy::create(kPulseSeconds, kPulseScale);
    lumen::Action* pulse = lumen::RepeatForever::create(lumen::Sequence::create({shrink, shrink->reverse()}));
    // The test at the top finds a running pulse by this tag, so it has to be set.
    pulse->setTag(kPulseActionTag);
    eff_sprite_->runAction(pulse);
}
