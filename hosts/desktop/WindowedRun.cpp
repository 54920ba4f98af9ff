#include "WindowedRun.h"

#include <chrono>
#include <cstdint>
#include <iostream>

#include "StopSignals.h"
#include "WindowIcon.h"
#include "eng/Director.h"
#include "eng/FramePacer.h"
#include "eng_sdl/Window.h"

namespace {

using eng::sdl::WindowEvent;

// Behind by more than this, the loop gives up catching up.
constexpr double kMaxLagSeconds = 0.25;
// Asleep in the background, the loop still looks for a stop signal this often
// (a signal does not end the window system's wait).
constexpr double kSleepCheckSeconds = 0.2;

double secondsNow() {
    using namespace std::chrono;
    return duration<double>(steady_clock::now().time_since_epoch()).count();
}

// The session as the window plays it: frames are stepped here and drawn by
// the loop, and when the drawing surface is made again the window's renderer
// reloads what it held.
class WindowedGame : public ScriptTarget {
public:
    WindowedGame(Session& session, eng::sdl::Window& window) : session_(session), window_(window) {}

    void frame() override { session_.frame(); }
    void touch(eng::TouchPhase phase, eng::Vec2 windowPixels) override { session_.touch(phase, windowPixels); }
    void background() override { session_.background(); }
    void foreground() override { session_.foreground(); }
    void surfaceRecreated() override {
        window_.renderer().restoreDeviceObjects();
        session_.surfaceRecreated();
    }
    bool captureScreenshot(const std::string& path) override { return session_.captureScreenshot(path); }
    eng::Size surfaceSize() const override { return session_.surfaceSize(); }

private:
    Session& session_;
    eng::sdl::Window& window_;
};

class WindowedLoop {
public:
    WindowedLoop(Session& session, eng::sdl::Window& window, ScriptPlayer* script)
        : session_(session),
          game_(session, window),
          window_(window),
          script_(script),
          pacer_(eng::kStepSeconds, kMaxLagSeconds) {}

    void run() {
        pacer_.restart(secondsNow());
        while (!finished()) {
            while (auto e = window_.poll()) handle(*e);
            if (finished()) break;
            if (sleeping()) {
                // Stopped in the background: nothing to draw or advance until the window is back.
                if (auto e = window_.wait(kSleepCheckSeconds)) handle(*e);
                pacer_.restart(secondsNow());
                continue;
            }
            int steps = pacer_.stepsDue(secondsNow());
            const std::uint64_t before = eng::Director::instance().frameNumber();
            for (int i = 0; i < steps && !finished(); ++i) step();
            // One draw after the catch-up steps: a loop that falls behind does not
            // draw frames nobody sees.
            if (eng::Director::instance().frameNumber() != before) draw();
            if (steps == 0) {
                if (auto e = window_.wait(pacer_.secondsUntilNext(secondsNow()))) handle(*e);
            }
        }
    }

private:
    bool finished() const {
        return closed_ || stopSignals::received() || session_.ended() || (script_ && script_->done());
    }
    // A script keeps time even in the background, since its waits count frames.
    bool sleeping() const { return !script_ && !eng::Director::instance().isAnimating(); }

    void draw() {
        window_.followPictureScale();
        eng::Director::instance().draw(window_.renderer());
        // The first frame is on screen: now the sound device may take its time.
        if (!soundStarted_) session_.openSoundDevice();
        soundStarted_ = true;
    }

    void step() {
        if (script_) {
            script_->stepFrame(game_);
        } else {
            game_.frame();
        }
    }

    void handle(const WindowEvent& e) {
        if (auto phase = touchPhase(e.kind)) {
            game_.touch(*phase, e.location);
            return;
        }
        switch (e.kind) {
            case WindowEvent::Kind::Quit: closed_ = session_.closeRequested(); break;  // never a signal
            case WindowEvent::Kind::Background: game_.background(); break;
            case WindowEvent::Kind::Foreground: game_.foreground(); break;
            case WindowEvent::Kind::DeviceReset: game_.surfaceRecreated(); break;
            case WindowEvent::Kind::FocusLost: session_.focusChanged(false); break;
            case WindowEvent::Kind::FocusGained: session_.focusChanged(true); break;
            default: break;
        }
    }

    Session& session_;
    WindowedGame game_;
    eng::sdl::Window& window_;
    ScriptPlayer* script_;
    eng::FramePacer pacer_;
    bool closed_ = false;
    bool soundStarted_ = false;
};

eng::sdl::RendererChoice rendererChoice(RendererOption option) {
    switch (option) {
        case RendererOption::Gl: return eng::sdl::RendererChoice::Gl;
        case RendererOption::Canvas: return eng::sdl::RendererChoice::Canvas;
        case RendererOption::Auto: break;
    }
    return eng::sdl::RendererChoice::Auto;
}

}  // namespace

int runWindowed(Session& session, const Options& options, ScriptPlayer* script,
                std::unique_ptr<eng::sdl::Window>& window) {
    std::string error;
    eng::sdl::setApplicationId(LOORUSH_APP_ID);
    window = eng::sdl::Window::open("Loo Rush", session.surfaceSize(), options.fullscreen,
                                    rendererChoice(options.renderer), error);
    if (!window) {
        std::cerr << "loorush: cannot open a window: " << error
                  << "\nTo play without a window, from a script: loorush --headless --script FILE\n";
        return 1;
    }
    window->setIcon(kWindowIconPng, kWindowIconPng_size);
    WindowedLoop(session, *window, script).run();
    return 0;
}
