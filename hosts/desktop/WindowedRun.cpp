#include "WindowedRun.h"

#include <chrono>
#include <iostream>

#include "eng/Director.h"
#include "eng_sdl/FramePacer.h"
#include "eng_sdl/Window.h"

namespace {

using eng::sdl::WindowEvent;

constexpr double kStepSeconds = 1.0 / 60;
// Behind by more than this, the loop gives up catching up.
constexpr double kMaxLagSeconds = 0.25;

double secondsNow() {
    using namespace std::chrono;
    return duration<double>(steady_clock::now().time_since_epoch()).count();
}

std::optional<eng::TouchPhase> touchPhase(WindowEvent::Kind kind) {
    switch (kind) {
        case WindowEvent::Kind::TouchBegan: return eng::TouchPhase::Began;
        case WindowEvent::Kind::TouchMoved: return eng::TouchPhase::Moved;
        case WindowEvent::Kind::TouchEnded: return eng::TouchPhase::Ended;
        case WindowEvent::Kind::TouchCancelled: return eng::TouchPhase::Cancelled;
        default: return std::nullopt;
    }
}

class WindowedLoop {
public:
    WindowedLoop(Session& session, eng::sdl::Window& window, ScriptPlayer* script)
        : session_(session), window_(window), script_(script), pacer_(kStepSeconds, kMaxLagSeconds) {}

    void run() {
        pacer_.restart(secondsNow());
        while (!finished()) {
            while (auto e = window_.poll()) handle(*e);
            if (finished()) break;
            if (sleeping()) {
                // Stopped in the background: nothing to draw or advance until the window is back.
                if (auto e = window_.wait(-1)) handle(*e);
                pacer_.restart(secondsNow());
                continue;
            }
            int steps = pacer_.stepsDue(secondsNow());
            for (int i = 0; i < steps && !finished(); ++i) step();
            if (steps == 0) {
                if (auto e = window_.wait(pacer_.secondsUntilNext(secondsNow()))) handle(*e);
            }
        }
    }

private:
    bool finished() const { return closed_ || session_.ended() || (script_ && script_->done()); }
    // A script keeps time even in the background, since its waits count frames.
    bool sleeping() const { return !script_ && !eng::Director::instance().isAnimating(); }

    void step() {
        if (script_) {
            script_->stepFrame(session_);
        } else {
            session_.frame();
        }
    }

    void handle(const WindowEvent& e) {
        if (auto phase = touchPhase(e.kind)) {
            session_.touch(*phase, e.location);
            return;
        }
        switch (e.kind) {
            case WindowEvent::Kind::Quit: closed_ = true; break;
            case WindowEvent::Kind::Background: session_.background(); break;
            case WindowEvent::Kind::Foreground: session_.foreground(); break;
            case WindowEvent::Kind::DeviceReset:
                window_.renderer().restoreDeviceObjects();
                session_.surfaceRecreated();
                break;
            default: break;
        }
    }

    Session& session_;
    eng::sdl::Window& window_;
    ScriptPlayer* script_;
    eng::sdl::FramePacer pacer_;
    bool closed_ = false;
};

// The director draws into the window only while the window exists.
class AttachedRenderer {
public:
    explicit AttachedRenderer(eng::Renderer& renderer) { eng::Director::instance().setRenderer(&renderer); }
    ~AttachedRenderer() { eng::Director::instance().setRenderer(nullptr); }
    AttachedRenderer(const AttachedRenderer&) = delete;
    AttachedRenderer& operator=(const AttachedRenderer&) = delete;
};

}  // namespace

int runWindowed(Session& session, const Options& options, ScriptPlayer* script) {
    std::string error;
    auto window = eng::sdl::Window::open("Loo Rush", session.surfaceSize(), options.fullscreen, error);
    if (!window) {
        std::cerr << "loorush: cannot open a window: " << error << "\n";
        return 1;
    }
    AttachedRenderer attached(window->renderer());
    WindowedLoop(session, *window, script).run();
    return 0;
}
