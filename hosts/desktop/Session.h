#pragma once
// One running game in this process: the engine set up from the options, the
// host's logs, the host layer, and the start-up glue's launch.
#include <memory>

#include "HostLayer.h"
#include "LineFile.h"
#include "Options.h"
#include "ScriptPlayer.h"

class Session : public ScriptTarget {
public:
    explicit Session(const Options& options);
    ~Session() override;
    Session(const Session&) = delete;
    Session& operator=(const Session&) = delete;

    // Engine set-up, library loaded, surface created the first time (the
    // launch). Throws std::runtime_error when a log file or the store's folder
    // cannot be made; nothing of the game has run then.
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
    // The drawing surface was made again while the process lived on.
    void surfaceRecreated() override;
    bool captureScreenshot(const std::string& path) override;
    eng::Size surfaceSize() const override;

    bool ended() const;  // the director was ended

private:
    void openLogs();
    void setUpEngine();

    Options options_;
    LineFile hostLog_, audioLog_, trace_, log_;
    std::unique_ptr<HostLayer> hostLayer_;
    bool started_ = false;
    bool inBackground_ = false;
};
