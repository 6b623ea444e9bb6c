#pragma once
#include <algorithm>
#include <string>
#include <vector>

#include "GameData/CoreData.h"
#include "GameData/StringConfig.h"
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

    // The upgrade cost labels "req_level_ttf", "req_gold_ttf" and
    // "req_stone_ttf" show these texts in these colours.
    static void expectCosts(lumen::Node* root, const std::vector<std::string>& texts,
                            const std::vector<lumen::Color3B>& colours) {
        const char* members[] = {"req_level_ttf", "req_gold_ttf", "req_stone_ttf"};
        for (size_t k = 0; k < 3; ++k) {
            EXPECT_EQ(text(root, members[k]), texts[k]) << members[k];
            EXPECT_EQ(colour(root, members[k]), colours[k]) << members[k];
        }
    }
    // Since `before`, a reply with `code` showed one alert with the code's
    // text; a code of 0 showed none.
    static ::testing::AssertionResult oneAlertFor(int code, const std::vector<std::string>& before) {
        const std::vector<std::string> now = alertTexts();
        const size_t expected = before.size() + (code != 0 ? 1 : 0);
        if (now.size() != expected)
            return ::testing::AssertionFailure() << now.size() << " alerts, " << expected << " expected";
        const std::string refusal = StringConfig::shareConfig()->getString(code);
        if (code != 0 &&
            std::count(now.begin(), now.end(), refusal) != std::count(before.begin(), before.end(), refusal) + 1)
            return ::testing::AssertionFailure() << "no new alert with the text of " << code;
        return ::testing::AssertionSuccess();
    }

    // Nothing is on its way to the server: no request raised the waiting overlay.
    static bool nothingSent() { return SocketManager::getInstance()->overlayCount() == 0; }

    // A feedback effect on the popup, built from that effect file while
    // `reads` listened (an earlier reply's effect may still be showing).
    static bool playedEffect(lumen::Node* popup, const lumen::LayoutReportCollector& reads, const std::string& file) {
        for (const auto& report : reads.reports()) {
            auto* effect = dynamic_cast<UIEffect*>(report.root.get());
            if (report.file == file + ".ccbi" && effect != nullptr && effect->parent() == popup && effect->z() == 99999)
                return true;
        }
        return false;
    }
};
