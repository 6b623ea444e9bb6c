#pragma once
#include <string>

#include "GameData/CoreData.h"
#include "GameLayer.h"
#include "PoCpp/card_pObject.h"
#include "Protocol/SocketManager.h"
#include "UIEffect.h"
#include "engine/layout/LayoutReportCollector.h"
#include "engine/scene/Label.h"
#include "server/store/RecordKeys.h"
#include "support/PlayerTest.h"

// A player on the home page with a card popup over it, as the card hub
// opens one: built from its packaged layout, given the card, added to the
// in-game root. The player's records come from the bundled server (seed,
// then loadPlayer()).
class CardPopupTest : public PlayerTest {
protected:
    static constexpr int kPopupZ = 5;
    // The starting card's type: class 1001 at quality 3, max level 30.
    static constexpr int kClass1001Quality3 = 10013;

    static card_pObject* cardOf(int id) { return CoreData::shareCoreData()->query_card_list_card_id(id); }

    template <class T>
    T* open(int cardId) {
        T* popup = T::createCCBNodeAndAnmitionmanage(T::kFile, T::kFile);
        EXPECT_NE(popup, nullptr);
        if (popup == nullptr) return nullptr;
        popup->setCard(cardOf(cardId));
        GameLayer::shareScene()->addChild(popup, kPopupZ);
        return popup;
    }

    static lumen::Label* label(lumen::Node* root, const std::string& member) {
        auto* found = dynamic_cast<lumen::Label*>(findMember(root, member));
        EXPECT_NE(found, nullptr) << member;
        return found;
    }
    static std::string text(lumen::Node* root, const std::string& member) {
        lumen::Label* found = label(root, member);
        return found != nullptr ? found->getString() : std::string();
    }
    static lumen::Color3B colour(lumen::Node* root, const std::string& member) {
        lumen::Label* found = label(root, member);
        return found != nullptr ? found->color() : lumen::Color3B(1, 2, 3);
    }

    // Nothing is on its way to the server: no request raised the waiting overlay.
    static bool nothingSent() { return SocketManager::getInstance()->overlayCount() == 0; }

    // The feedback effect on the popup, built from that effect file while `reads` listened.
    static bool playedEffect(lumen::Node* popup, const lumen::LayoutReportCollector& reads, const std::string& file) {
        UIEffect* effect = findFirst<UIEffect>(popup);
        if (effect == nullptr || effect->z() != 99999) return false;
        for (const auto& report : reads.reports()) {
            if (report.file == file + ".ccbi" && report.root.get() == effect) return true;
        }
        return false;
    }
};
