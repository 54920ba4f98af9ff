#include "BrowserLoop.h"

#include <emscripten/emscripten.h>
#include <emscripten/html5.h>

#include <cstdio>

#include "WebHost.h"
#include "eng/Log.h"
#include "eng/TextureCache.h"
#include "eng/UserDefault.h"

namespace {

using eng::sdl::WindowEvent;

// Behind by more than this (a busy phone), the loop gives up catching up.
constexpr double kMaxLagSeconds = 0.25;
constexpr const char* kCanvas = "#canvas";
// A fingertip, about 9 mm: buttons drawn smaller take touches this far around them.
constexpr float kFingerCssPx = 48;
// SDL's GL renderer draws with the page's WebGL.
constexpr auto kWebGl = eng::sdl::RendererChoice::Gl;

double secondsNow() { return emscripten_get_now() / 1000.0; }

// Keeping the default action of a lost-context event would stop the browser
// from ever restoring the context.
EM_BOOL onContextLost(int, const void*, void* loop) {
    *static_cast<bool*>(loop) = true;
    return EM_TRUE;
}

}  // namespace

BrowserLoop::BrowserLoop(WebGame& game) : game_(game), pacer_(eng::kStepSeconds, kMaxLagSeconds) {}

BrowserLoop::~BrowserLoop() {
    emscripten_set_webglcontextlost_callback(kCanvas, nullptr, EM_FALSE, nullptr);
    emscripten_set_webglcontextrestored_callback(kCanvas, nullptr, EM_FALSE, nullptr);
}

bool BrowserLoop::open(std::string& error) {
    window_ = eng::sdl::Window::open("Loo Rush", game_.surfaceSize(), false, kWebGl, error);
    if (!window_) return false;
    emscripten_set_webglcontextlost_callback(kCanvas, &contextLost_, EM_FALSE, onContextLost);
    emscripten_set_webglcontextrestored_callback(kCanvas, &contextRestored_, EM_FALSE, onContextLost);
    pacer_.restart(secondsNow());
    return true;
}

void BrowserLoop::frame() {
    if (finished_) return;
    if (contextRestored_) reopenWindow();
    while (auto e = window_->poll()) handle(*e);
    if (background_) return;
    // A frame is on the page: now the sound device may take its time.
    if (drawn_) game_.openSoundDevice();

    auto& director = eng::Director::instance();
    // The page may have been resized or turned since the last frame.
    director.setFingerSize(kFingerCssPx * window_->pointsPerWindowUnit());
    const int steps = pacer_.stepsDue(secondsNow());
    for (int i = 0; i < steps && !game_.ended(); ++i) director.step(eng::kStepSeconds);

    auto& store = eng::UserDefault::instance();
    if (store.flushCount() != flushesKept_) {
        flushesKept_ = store.flushCount();
        webhost::keepStore();
    }
    if (game_.ended()) {
        finish();
        return;
    }
    if (steps > 0 && !contextLost_) {
        window_->followPictureScale();
        // The double-size set is downloaded only once it is drawn; the
        // single-size pictures show meanwhile.
        if (!doubleSizeAsked_ && eng::TextureCache::instance().pictureScale() == 2) {
            doubleSizeAsked_ = true;
            webhost::fetchDoubleSizePictures(eng::TextureCache::instance().searchPath() + "/2x");
        }
        director.draw(window_->renderer());
        drawn_ = true;
    }
}

void BrowserLoop::setBackground(bool on) {
    if (on == background_ || finished_) return;
    background_ = on;
    if (on) {
        game_.background();
    } else {
        game_.foreground();
        pacer_.restart(secondsNow());
    }
}

void BrowserLoop::picturesArrived() {
    eng::log("double-size pictures arrived");
    if (eng::TextureCache::instance().lookUpFilesAgain() && window_) window_->renderer().restoreDeviceObjects();
}

void BrowserLoop::handle(const WindowEvent& e) {
    if (auto phase = touchPhase(e.kind)) eng::Director::instance().queueTouch(*phase, 0, e.location);
    // The page reports hiding and showing itself, at once, through
    // setBackground; SDL's copies of those arrive only with the next frame.
}

// A restored WebGL context has none of the old textures or programs: the
// window and its renderer are made anew and the pictures load again as drawn.
void BrowserLoop::reopenWindow() {
    contextRestored_ = false;
    contextLost_ = false;
    window_.reset();
    std::string error;
    window_ = eng::sdl::Window::open("Loo Rush", game_.surfaceSize(), false, kWebGl, error);
    if (!window_) {
        std::fprintf(stderr, "loorush: cannot draw again after the graphics context came back: %s\n", error.c_str());
        finish();
        return;
    }
    game_.surfaceRecreated();
}

void BrowserLoop::finish() {
    finished_ = true;
    game_.stop();
    window_.reset();
    webhost::showGoodbye();
}
