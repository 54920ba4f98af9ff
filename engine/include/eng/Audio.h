#pragma once
// The audio engine: one-shot effects with ids and one looping background
// track. Every call is recorded (with the game time) before it reaches the
// backend, so tests and the audio log see exactly what the game asked for.
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace eng {

// What actually makes (or pretends to make) the sound. Paths are full paths.
class AudioBackend {
public:
    virtual ~AudioBackend() = default;
    // Starts an effect under the given id; false when it cannot be played.
    virtual bool playEffect(const std::string& path, bool loop, unsigned id) = 0;
    virtual void stopEffect(unsigned id) = 0;
    virtual void stopAllEffects() = 0;
    // Replaces the background track; a path that cannot be played leaves none.
    virtual void playMusic(const std::string& path, bool loop) = 0;
    virtual void pauseMusic() = 0;
    virtual void resumeMusic() = 0;
    // Gains (0 to 1) of the music and of every effect, kept until changed.
    virtual void setVolumes(float music, float effects) = 0;
};

struct AudioEvent {
    enum class Kind { Effect, Stop, StopAll, Music, PauseMusic, ResumeMusic, Volumes };
    double time;  // game seconds
    Kind kind;
    std::string file;                          // Effect and Music
    unsigned id = 0;                           // Effect (0 when nothing played) and Stop
    float musicVolume = 1, effectsVolume = 1;  // Volumes
};

class AudioEngine {
public:
    static AudioEngine& instance();

    void setBackend(std::unique_ptr<AudioBackend> backend);  // null: silent
    void setSearchPath(std::string folder);                  // where sound names are looked up
    // Called with every event as it happens (the host's audio log).
    void setListener(std::function<void(const AudioEvent&)> listener);

    // Returns a non-zero id when the file exists, also with no backend (muted),
    // so the game runs the same with and without sound; 0 when the file is
    // missing or the backend cannot play it.
    unsigned playEffect(const std::string& file, bool loop = false);
    void stopEffect(unsigned id);
    void stopAllEffects();
    void playBackgroundMusic(const std::string& file, bool loop = true);
    void pauseBackgroundMusic();
    void resumeBackgroundMusic();
    // The music's and the effects' gains, each from 0 (silent) to 1 (as made;
    // the default). A call that changes nothing is not recorded.
    void setVolumes(float music, float effects);
    float musicVolume() const { return musicVolume_; }
    float effectsVolume() const { return effectsVolume_; }

    const std::string& currentMusic() const { return music_; }
    bool isMusicPaused() const { return musicPaused_; }
    // Keeping every event in memory is for tests; a long-running host turns it
    // off and follows the listener instead.
    void setRecording(bool on) {
        recording_ = on;
        if (!on) events_.clear();
    }
    const std::vector<AudioEvent>& events() const { return events_; }
    void clearEvents() { events_.clear(); }
    // Sound names the game asked for that do not exist in the search path (each once).
    const std::vector<std::string>& missingFiles() const { return missing_; }
    // Back to a new engine: no backend, listener or search path, nothing recorded.
    void reset();

private:
    AudioEngine();
    void record(AudioEvent e);
    // The file's full path in the search path; a missing one is remembered.
    std::string resolve(const std::string& file, bool& found);

    std::unique_ptr<AudioBackend> backend_;
    std::function<void(const AudioEvent&)> listener_;
    std::string folder_;
    std::vector<AudioEvent> events_;
    std::vector<std::string> missing_;
    std::string music_;
    bool musicPaused_ = false;
    float musicVolume_ = 1, effectsVolume_ = 1;
    bool recording_ = true;
    unsigned nextId_ = 1;
};

// Formats an event as one audio-log line: "<t> effect <file> <id>" and so on.
std::string formatAudioEvent(const AudioEvent& e);

}  // namespace eng
