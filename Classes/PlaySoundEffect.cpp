/*
 * Ties each named sound to its file and hands it to the engine's audio. Tracks go through
 * playMusic, which also sets their volume, and effects through playEffect. Every call fetches the
 * audio through audio() and does nothing when there is no engine.
 */
#include "PlaySoundEffect.h"

#include "engine/core/Engine.h"

namespace {
// Asked for on each call and not stored, so no pointer outlives the engine it came from.
lumen::Audio* audio() {
    lumen::Engine* engine = lumen::Engine::current();
    return engine != nullptr ? &engine->audio() : nullptr;
}
}  // namespace

void PlaySoundEffect::playMusic(const std::string& file, float volume) {
    if (lumen::Audio* a = audio()) {
        a->stopMusic();
        // Set before the track starts, so that it does not begin at the previous volume. This also
        // replaces a level given earlier through setPlayBackgroundSoundVol.
        a->setMusicVolume(volume);
        a->playMusic(file, true);
    }
}

void PlaySoundEffect::playEffect(const std::string& file) {
    if (lumen::Audio* a = audio()) a->playEffect(file);
}

void PlaySoundEffect::playBackgroundSound() { playMusic("bg_sound.mp3", 0.5f); }
void PlaySoundEffect::playLoginBackgroundSound() { playMusic("login_bg_sound.mp3", 0.5f); }
// Quieter than the other two tracks, 0.2 against 0.5.
void PlaySoundEffect::playBattleBackgroundSound() { playMusic("battle_bg_sound.mp3", 0.2f); }

void PlaySoundEffect::setPlayBackgroundSoundVol(float volume) {
    if (lumen::Audio* a = audio()) a->setMusicVolume(volume);
}

// Effects have their own level, which starting a track leaves as it is.
void PlaySoundEffect::setPlaySoundEffectVol(float volume) {
    if (lumen::Audio* a = audio()) a->setEffectsVolume(volume);
}

void PlaySoundEffect::pauseBackgroundSound() {
    if (lumen::Audio* a = audio()) a->pauseMusic();
}

void PlaySoundEffect::resumeBackgroundSound() {
    if (lumen::Audio* a = audio()) a->resumeMusic();
}

void PlaySoundEffect::playCardUpgradeSound() { playEffect("sj_sound.mp3"); }
void PlaySoundEffect::playCardStrengthenSound() { playEffect("qh_sound.mp3"); }
void PlaySoundEffect::playOpenBoxSound() { playEffect("ck_sound.mp3"); }
void PlaySoundEffect::playBattleWinSound() { playEffect("battle_win_sound.mp3"); }
void PlaySoundEffect::playBattleLoseSound() { playEffect("battle_lose_sound.mp3"); }
void PlaySoundEffect::playRoleUpgradeSound() { playEffect("role_upgrade_sound.mp3"); }
void PlaySoundEffect::playBattleAttSound() { playEffect("att_sound.mp3"); }
void PlaySoundEffect::playBattleSkillSound() { playEffect("skill_sound.mp3"); }
void PlaySoundEffect::playBattleSkillCureSound() { playEffect("skill_cure_sound.mp3"); }
