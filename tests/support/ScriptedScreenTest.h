#pragma once
#include <string>

#include "GameLayer.h"
#include "GameScene/HomePageLayer.h"
#include "engine/scene/Label.h"
#include "support/ScriptedServerTest.h"

// A screen's test on the in-game root with scripted replies: the game shown
// past the newbie guide, and the layout members a test reads.
class ScriptedScreenTest : public ScriptedServerTest {
protected:
    void SetUp() override {
        ScriptedServerTest::SetUp();
        showGamePastTheGuide();
    }

    // The text of the label the layout named so.
    static std::string textOf(lumen::Node* root, const std::string& member) {
        auto* label = dynamic_cast<lumen::Label*>(findMember(root, member));
        return label != nullptr ? label->getString() : "<no label " + member + ">";
    }
    // The home page made the current page (swapped in at once when another
    // page is), then its entry node of class Entry tapped: the page that
    // entry swapped in, null when there is none.
    template <class Entry>
    lumen::Layer* openFromHomeEntry() {
        auto* home = dynamic_cast<HomePageLayer*>(currentPage());
        if (home == nullptr) {
            GameLayer::shareScene()->replayerLayerForNoAnimition(
                HomePageLayer::createCCBNodeAndAnmitionmanage("HomePageLayer", "HomePageLayer"), GameLayer::kHomeZ);
            EXPECT_TRUE(settle());
            home = dynamic_cast<HomePageLayer*>(currentPage());
        }
        auto* entry = findFirst<Entry>(home);
        EXPECT_NE(entry, nullptr);
        if (entry == nullptr) return nullptr;
        EXPECT_TRUE(press(entry, "on_select_click"));
        advance(GameLayer::kSwapSeconds);
        return currentPage();
    }
    // Whether the node the layout named so is there and shown.
    static bool shown(lumen::Node* root, const std::string& member) {
        lumen::Node* node = findMember(root, member);
        return node != nullptr && node->visible();
    }
};
