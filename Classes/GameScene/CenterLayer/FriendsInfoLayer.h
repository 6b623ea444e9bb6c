#pragma once
#include "LeastPopup.h"
#include "PoCpp/RecordRow.h"
#include "PoCpp/relation_friend_pObject.h"

// The popup of one friend's card team, opened from a friend row. Its least
// form: the friend it is opened on, and the layout's back button.
class FriendsInfoLayer : public LeastPopup<FriendsInfoLayer> {
public:
    LAYOUT_CREATE(FriendsInfoLayer)
    RECORD_ROW(relation_friend_pObject, relation_friend_object)

protected:
    ~FriendsInfoLayer() override;
};
LAYOUT_LOADER(FriendsInfoLayer)
LAYOUT_REGISTER(FriendsInfoLayer, "FriendsInfoLayer", "FriendsInfoLayer", createCCBNodeAndAnmitionmanage)
