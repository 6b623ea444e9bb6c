#pragma once
#include <string>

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
    // Whether the node the layout named so is there and shown.
    static bool shown(lumen::Node* root, const std::string& member) {
        lumen::Node* node = findMember(root, member);
        return node != nullptr && node->visible();
    }
};
