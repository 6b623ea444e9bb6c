#pragma once
#include <string>
#include <vector>

namespace lumen {

// The audio engine's stand-in: nothing is played, every call is recorded in
// order ("loop bg_sound.mp3", "volume 0.3", "stop", "effect click.mp3").
// Files need not exist.
class Audio {
public:
    void playMusic(const std::string& file, bool loop);
    void stopMusic();
    void pauseMusic();
    void resumeMusic();
    void setMusicVolume(float volume);
    float musicVolume() const { return musicVolume_; }
    bool musicPlaying() const { return playing_ && !paused_; }
    const std::string& currentMusic() const { return music_; }

    unsigned playEffect(const std::string& file);
    void setEffectsVolume(float volume);
    float effectsVolume() const { return effectsVolume_; }

    const std::vector<std::string>& calls() const { return calls_; }
    void clearCalls() { calls_.clear(); }

private:
    std::vector<std::string> calls_;
    std::string music_;
    bool playing_ = false;
    bool paused_ = false;
    float musicVolume_ = 1.0f;
    float effectsVolume_ = 1.0f;
    unsigned nextEffectId_ = 1;
};

}  // namespace lumen
