#pragma once
// The screen between the login (or a newly made role) and the in-game root.
// It shows "Loading...", asks the server for the player's data with six
// queries (items, role, card ids, team, role detail, equipment ids), then,
// once all six have answered, for the full records of the cards and the
// equipment by id, ten ids a request, and makes a new in-game root the
// current screen. The queries' own result steps fill the player state; this
// screen only counts the replies and keeps the two id lists.
//
// The in-game root comes with the first card-details answer that succeeded.
// It also comes right after the sixth reply when there was no card to ask
// for, and once every card-details request has answered when all of them
// failed, so that the player is never left on this screen for good.
#include "engine/base/Array.h"
#include "engine/base/RefPtr.h"
#include "engine/scene/Layer.h"

class LoadingNetMsgLayer : public lumen::Layer {
public:
    static constexpr int kLabelTag = 1001;
    static constexpr float kLabelSize = 24;
    static constexpr const char* kLabelText = "Loading...";
    static constexpr const char* kLabelFont = "arial.ttf";
    // Ids asked for in one by-id request.
    static constexpr unsigned kBatchSize = 10;
    // The replies of the six loading queries.
    static constexpr float kLoadingReplies = 6.0f;

    // Null when the layer cannot initialise.
    static LoadingNetMsgLayer* create() { return lumen::createNode<LoadingNetMsgLayer>(); }
    bool init() override;
    void onEnter() override;
    void onExit() override;

    // The role's card ids, as the card-list reply carried them.
    virtual lumen::Array* get_card_list() const { return card_list_.get(); }
    virtual void set_card_list(lumen::Array* list) { card_list_ = list; }
    // The role's equipment ids, as the equipment-id reply carried them.
    virtual lumen::Array* get_equip_list() const { return equip_list_.get(); }
    virtual void set_equip_list(lumen::Array* list) { equip_list_ = list; }

    // --- the replies of the six loading queries, each counted whatever its code
    void process_query_card_info(lumen::Ref* sender, lumen::Ref* result);
    void process_query_role_card_list(lumen::Ref* sender, lumen::Ref* result);
    void process_query_role_card_team_list(lumen::Ref* sender, lumen::Ref* result);
    void process_query_role_item_list(lumen::Ref* sender, lumen::Ref* result);
    void process_query_role_detail(lumen::Ref* sender, lumen::Ref* result);
    void process_query_equip_id_array(lumen::Ref* sender, lumen::Ref* result);
    // Whether the role is inside a battle. This screen never asks (the
    // in-game root does, once this screen has gone); were the answer to
    // come while it shows, a battle still running would be shown, or else
    // the in-game root.
    void process_query_in_battle(lumen::Ref* sender, lumen::Ref* result);

    // --- the card details
    // The card logic's word that a card batch arrived and was merged.
    void process_query_card_list_ids(lumen::Ref* object);
    // Every card-details reply, whatever its code.
    void process_query_card_details(lumen::Ref* sender, lumen::Ref* result);

    // Run after each of the six replies: on the sixth, asks for the card
    // and equipment details.
    void upload_value();
    // Asks for the equipment details; their replies are not waited for.
    void load_equip();

protected:
    ~LoadingNetMsgLayer() override = default;

private:
    // Counts one of the six replies, then runs upload_value().
    void countReply();
    void showGame();

    lumen::RefPtr<lumen::Array> card_list_;
    lumen::RefPtr<lumen::Array> equip_list_;
    float reply_count_ = 0;
    float expected_replies_ = 0;
    // The card-details requests sent, and those answered so far.
    int card_batches_sent_ = 0;
    int card_batches_answered_ = 0;
};
