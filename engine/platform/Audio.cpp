/*
 * Keeps the state a caller can ask for and appends a line of text for each request, so a run can
 * be checked through calls().
 */
#include "engine/platform/Audio.h"

#include <cstdio>

namespace lumen {

namespace {
std::string volumeText(const char* prefix, float volume) {
    char buffer[64];
    // %g prints six significant digits, which hides float noise: 0.3f is recorded as "0.3".
    std::snprintf(buffer, sizeof buffer, "%s %g", prefix, static_cast<double>(volume));
    return buffer;
}
}  // namespace

void Audio::playMusic(const std::string& file, bool loop) {
    music_ = file;
    playing_ = true;
    paused_ = false;
    calls_.push_back((loop ? "loop " : "once ") + file);
}

// The file name stays, so currentMusic() still names the last music after a stop.
void Audio::stopMusic() {
    playing_ = false;
    paused_ = false;
    calls_.push_back("stop");
}

// Leaves playing_ alone: pausing or resuming with no music started does not make musicPlaying()
// true.
void Audio::pauseMusic() {
    paused_ = true;
    calls_.push_back("pause");
}

void Audio::resumeMusic() {
    paused_ = false;
    calls_.push_back("resume");
}

void Audio::setMusicVolume(float volume) {
    musicVolume_ = volume;
    calls_.push_back(volumeText("volume", volume));
}

// Every call gets a new id, counting from 1, even for the same file.
unsigned Audio::playEffect(const std::string& file) {
    calls_.push_back("effect " + file);
    return nextEffectId_++;
}

void Audio::setEffectsVolume(float volume) {
    effectsVolume_ = volume;
    calls_.push_back(volumeText("effect volume", volume));
}

}  // namespace lumen
