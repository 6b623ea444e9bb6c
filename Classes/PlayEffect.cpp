/*
 * Looks a kind up in a table, lays the effect it names over a node and plays one of two sounds.
 * The kind is the row's index, so reordering the rows changes what each number plays, and a row
 * added at the end needs the bound in playEffect raised.
 */
#include "PlayEffect.h"

#include "MainScene.h"
#include "PlaySoundEffect.h"
#include "UIEffect.h"
#include "engine/platform/Log.h"

namespace {
struct EffectRow {
    const char* layout;
    const char* className;
    bool guideNotice;
    bool upgradeSound;  // the card-upgrade sound, else the strengthen sound
};

const EffectRow kDefault = {"effect2", "UIEffect", true, false};
const EffectRow kRows[] = {
    {"effect2", "UIEffect", true, true},
    {"effect13", "UIEffect", true, false},
    {"effect12", "UIEffect", true, false},
    {"effect15", "UIEffect", false, false},
    {"effect11", "UIEffect", false, false},
    {"effect11", "UIEffect", true, false},
    {"effect14", "UIEffect", true, false},
    {"effect11", "UIEffect", false, false},
    {"skill_begin_effect", "skill_begin_effect", false, false},
    {"effect5", "UIEffect", false, true},
};
}  // namespace

void PlayEffect::playEffect(lumen::Node* node, EM_METHOD_TYPE kind, bool clickClose) {
    // Kind 12, say, takes the default row: the layout of kind 0, but with the strengthen sound.
    const EffectRow& row = kind >= 0 && kind < 10 ? kRows[kind] : kDefault;
    UIEffect* effect = UIEffect::createCCBNodeAndAnmitionmanage(row.layout, row.className);
    if (effect != nullptr && node != nullptr) {
        effect->setClickClose(clickClose);
        MainScene* root = MainScene::shareScene();
        if (row.guideNotice && root != nullptr && root->getNewbieGuide()) effect->setNewbieNotification(true);
        node->addChild(effect, kEffectZ);
    }
    // Outside the check above, so the sound plays even when no effect could be shown.
    if (row.upgradeSound) {
        PlaySoundEffect::playCardUpgradeSound();
    } else {
        PlaySoundEffect::playCardStrengthenSound();
    }
}
