#pragma once
// A row of the friends pages: one player's name, fighting capacity and
// level, from the record the row holds (FriendsRowTexts reads each kind).
// The row classes add their buttons.
#include <string>

#include "GameScene/CenterLayer/FriendsRowTexts.h"
#include "LayoutNode.h"
#include "Util/NodexUtil.h"
#include "engine/base/RefPtr.h"
#include "engine/scene/Label.h"
#include "engine/scene/Node.h"

template <class T, class Record>
class FriendsRow : public LayoutNode<T, lumen::Node> {
public:
    Record* rowRecord() const { return record_.get(); }
    void setRowRecord(Record* record) { record_ = record; }

    // Draws the row; nothing without a record.
    virtual void upload_value() {
        if (!record_) return;
        const FriendsRowTexts texts = FriendsRowTexts::of(*record_);
        if (name_ttf_) name_ttf_->setString(texts.name);
        if (fight_ttf_) fight_ttf_->setString(NodexUtil::intValueToString(texts.fight));
        if (level_ttf_) level_ttf_->setString(NodexUtil::intValueToString(texts.level));
    }

    bool assignMember(lumen::Ref* target, const std::string& name, lumen::Node* node) override {
        LAYOUT_MEMBERS_OF(target);
        LAYOUT_MEMBER("name_ttf", lumen::Label, name_ttf_);
        LAYOUT_MEMBER("fight_ttf", lumen::Label, fight_ttf_);
        LAYOUT_MEMBER("level_ttf", lumen::Label, level_ttf_);
        return true;
    }

protected:
    ~FriendsRow() override = default;

private:
    lumen::RefPtr<Record> record_;
    lumen::RefPtr<lumen::Label> name_ttf_;
    lumen::RefPtr<lumen::Label> fight_ttf_;
    lumen::RefPtr<lumen::Label> level_ttf_;
};
