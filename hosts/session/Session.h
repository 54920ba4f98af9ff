#pragma once
// One running game in this process: the engine set up from the options, the
// host's logs, the host layer, and the start-up glue's launch.
#include <memory>
#include <optional>

#include "GameHost.h"
#include "HostLayer.h"
#include "LineFile.h"
#include "LinkOpener.h"
#include "Options.h"
#include "ScriptPlayer.h"
#include "eng/DataFolder.h"

namespace eng::sdl {
class DeferredMixerAudio;
}

class Session : public ScriptTarget {
public:
    explicit Session(const Options& options);
    ~Session() override;
    Session(const Session&) = delete;
    Session& operator=(const Session&) = delete;

    // The data folder locked, engine set-up, library loaded, surface created
    // the first time (the launch). Throws std::runtime_error when another
    // copy of the game holds the data folder (before anything is read or
    // written) or a log file cannot be made; nothing of the game has run then.
    // A data folder that cannot be made or written is said once in the log,
    // and the game plays without saving.
    void start();

    // One fixed 1/60 s step.
    void frame() override;
    // The same step, then the frame drawn into `renderer` when one was stepped
    // (none is while the game is stopped in the background or has ended).
    void frame(eng::Renderer& renderer);
    // A touch of the one finger, in window pixels (y up), for the next frame.
    void touch(eng::TouchPhase phase, eng::Vec2 windowPixels) override;
    // The app leaves for the background / comes back. A repeated call
    // without its counterpart changes nothing.
    void background() override;
    void foreground() override;
    // The window lost or regained the keyboard focus: a link the grown-ups'
    // gate let out may be in front of the game (its music pauses meanwhile).
    void focusChanged(bool focused);
    // The window's close button or the window manager's close (Alt+F4): true
    // when it ends the run; a game kept open ignores it and says so in the log.
    bool closeRequested() { return game_.closeRequested(); }
    // The run ends however it ends (the game's end, a close, a signal): the
    // time played is counted and the store saved.
    void saveAtTheEnd() { game_.saveAtTheEnd(); }
    // The drawing surface was made again while the process lived on.
    void surfaceRecreated() override;
    bool captureScreenshot(const std::string& path) override;
    eng::Size surfaceSize() const override;

    bool ended() const;  // the director was ended
    // Starts opening the sound device on a thread of its own (the window
    // calls it once its first frame is shown); until it is open the game
    // plays silently, and the music asked for meanwhile starts then.
    void openSoundDevice();
    // The sound device's opening has begun and not ended (a slow or hung sound system).
    bool soundStillOpening() const;
    // The first log file (host, audio, trace, link, engine) that failed to take a line: "cannot write FILE: why".
    std::string logFailure() const;

private:
    void openDataFolder();
    void openLogs();
    GameHost::Setup setUp();  // throws when the pictures and sounds are not all there

    Options options_;
    std::optional<eng::DataFolder> dataFolder_;  // held for the life of the session
    std::string savingProblem_;                  // why nothing is saved ("" when it is)
    LineFile hostLog_, audioLog_, trace_, linkLog_, log_;
    LinkOpener links_;  // before the host layer, which hands it links
    std::unique_ptr<HostLayer> hostLayer_;
    eng::sdl::DeferredMixerAudio* sound_ = nullptr;  // the audio engine's backend, when there is sound
    GameHost game_;
};
