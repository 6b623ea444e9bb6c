#pragma once
// What the item tip and the chip tip share, both read from one layout: the
// name, the icon placed where "m_pSpriteNode" stands, the description, the
// line of the chapters where the kind drops, and the back button that
// closes the tip.
#include <string>

#include "GameData/StringConfig.h"
#include "GameScene/CenterLayer/DropChapterLine.h"
#include "LayoutPopup.h"
#include "engine/base/RefPtr.h"
#include "engine/scene/Label.h"
#include "engine/scene/Sprite.h"

template <class T>
class KindTip : public LayoutPopup<T> {
public:
    void on_back_click(lumen::Ref*, unsigned) { this->detach(true); }

    bool assignMember(lumen::Ref* target, const std::string& name, lumen::Node* node) override {
        LAYOUT_MEMBERS_OF(target);
        LAYOUT_MEMBER("context_ttf", lumen::Label, context_ttf_);
        LAYOUT_MEMBER("m_pSpriteNode", lumen::Node, m_pSpriteNode_);
        LAYOUT_MEMBER("drop_chapter_ttf", lumen::Label, drop_chapter_ttf_);
        LAYOUT_MEMBER("m_pName", lumen::Label, m_pName_);
        return true;
    }
    lumen::SEL_Control resolveButtonHandler(lumen::Ref* target, const std::string& name) override {
        LAYOUT_HANDLERS_OF(target);
        LAYOUT_HANDLER("on_back_click", KindTip::on_back_click);
        return nullptr;
    }

protected:
    ~KindTip() override = default;

    // The kind's name and description (string-table ids) and its icon, the
    // frame "<image>.png" (none when the frame is missing).
    void showKind(int nameText, const std::string& image, int descText) {
        setText(m_pName_.get(), text(nameText));
        showIcon(image + ".png");
        setText(context_ttf_.get(), text(descText));
    }
    void showDropChapters(int dropType) { setText(drop_chapter_ttf_.get(), DropChapterLine::of(dropType)); }

    static void setText(lumen::Label* label, const std::string& value) {
        if (label != nullptr) label->setString(value);
    }

private:
    static std::string text(int id) { return StringConfig::shareConfig()->getString(id); }

    // The icon goes beside the placeholder, at its place, so it keeps its
    // own size and the placeholder stays as laid out.
    void showIcon(const std::string& frame) {
        lumen::Node* place = m_pSpriteNode_.get();
        if (place == nullptr || place->parent() == nullptr) return;
        lumen::Sprite* icon = lumen::Sprite::createWithFrameName(frame);
        if (icon == nullptr) return;
        icon->setPosition(place->position());
        place->parent()->addChild(icon);
    }

    lumen::RefPtr<lumen::Label> context_ttf_;
    lumen::RefPtr<lumen::Node> m_pSpriteNode_;
    lumen::RefPtr<lumen::Label> drop_chapter_ttf_;
    lumen::RefPtr<lumen::Label> m_pName_;
};
