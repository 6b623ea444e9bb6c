#pragma once
#include <string>

// Music and sound effects by name. Music loops and each music call first
// stops what plays; effects play once.
class PlaySoundEffect {
public:
    static void playBackgroundSound();        // the in-game music
    static void playLoginBackgroundSound();   // the login screen's
    static void playBattleBackgroundSound();  // the battle's
    static void setPlayBackgroundSoundVol(float volume);
    static void setPlaySoundEffectVol(float volume);
    static void pauseBackgroundSound();
    static void resumeBackgroundSound();

    static void playCardUpgradeSound();
    static void playCardStrengthenSound();
    static void playOpenBoxSound();
    static void playBattleWinSound();
    static void playBattleLoseSound();
    static void playRoleUpgradeSound();
    static void playBattleAttSound();
    static void playBattleSkillSound();
    static void playBattleSkillCureSound();

private:
    static void playMusic(const std::string& file, float volume);
    static void playEffect(const std::string& file);
};
