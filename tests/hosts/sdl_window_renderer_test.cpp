// The window's renderers in a real window of an X server of its own (Xvfb):
// SDL's GL one and our software canvas on the window's surface draw the
// main menu as the offscreen shot does, and the automatic choice takes the
// canvas where the only GL is a software one.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "Options.h"
#include "Scenario.h"
#include "ScopedEnv.h"
#include "Session.h"
#include "XServer.h"
#include "eng/Engine.h"
#include "eng_sdl/OffscreenRenderer.h"
#include "eng_sdl/RgbaImage.h"
#include "eng_sdl/Window.h"

namespace {

using eng::sdl::RendererChoice;
using eng::sdl::RgbaImage;

// Share of pixels whose colour differs by more than `tolerance` in a channel.
double differingShare(const RgbaImage& a, const RgbaImage& b, int tolerance) {
    long differing = 0;
    for (std::size_t i = 0; i < a.pixels.size(); ++i) {
        const auto &p = a.pixels[i], &q = b.pixels[i];
        differing += std::abs(p.r - q.r) > tolerance || std::abs(p.g - q.g) > tolerance ||
                     std::abs(p.b - q.b) > tolerance;
    }
    return double(differing) / double(a.pixels.size());
}

class WindowRendererTest : public ::testing::Test {
protected:
    // The server has no desktop session: no D-Bus for SDL to reach (libdbus
    // would keep what it allocated to the end of the process).
    explicit WindowRendererTest(int screenWidth = 1024, int screenHeight = 768)
        : server_(screenWidth, screenHeight),
          video_("SDL_VIDEODRIVER", "x11"),
          display_("DISPLAY", server_.display()),
          bus_("DBUS_SESSION_BUS_ADDRESS", "unix:path=/nonexistent") {}

    void SetUp() override {
        ASSERT_FALSE(server_.display().empty()) << "Xvfb did not start";
        Options options;
        options.headless = true;
        options.mute = true;
        options.dataDir = data_.path();
        options.clock = 1700000000;
        session_ = std::make_unique<Session>(options);
        session_->start();
        for (int i = 0; i < 60; ++i) session_->frame();  // the menu one second after launch
    }
    void TearDown() override { session_.reset(); }

    static void draw(eng::Renderer& renderer) { eng::Director::instance().draw(renderer); }
    RgbaImage offscreenFrame() {
        std::string error;
        auto offscreen = eng::sdl::OffscreenRenderer::open(1024, 768, error);
        EXPECT_TRUE(offscreen) << error;
        if (!offscreen) return {};
        draw(offscreen->renderer());
        return offscreen->frame();
    }
    // The frame the window's renderer draws, and that renderer's name.
    std::pair<RgbaImage, std::string> windowFrame(RendererChoice choice) {
        std::string error;
        auto window = eng::sdl::Window::open("renderer test", {1024, 768}, false, choice, error);
        EXPECT_TRUE(window) << error;
        if (!window) return {};
        window->setShowing(false);
        draw(window->renderer());
        auto frame = window->readFrame();
        EXPECT_TRUE(frame);
        return {frame.value_or(RgbaImage()), window->rendererName()};
    }
    // The first and the last of `count` frames of the canvas in a full-screen window.
    std::pair<RgbaImage, RgbaImage> fullScreenFrames(int count) {
        std::string error;
        auto window = eng::sdl::Window::open("renderer test", {1024, 768}, true, RendererChoice::Canvas, error);
        EXPECT_TRUE(window) << error;
        if (!window) return {};
        window->setShowing(false);
        std::pair<RgbaImage, RgbaImage> frames;
        for (int i = 0; i < count; ++i) {
            draw(window->renderer());
            auto frame = window->readFrame();
            EXPECT_TRUE(frame);
            (i == 0 ? frames.first : frames.second) = frame.value_or(RgbaImage());
        }
        return frames;
    }
    void keep(const RgbaImage& image, const std::string& name) {
        if (const char* folder = std::getenv("LOORUSH_TEST_SHOTS"))
            eng::sdl::writePng(std::string(folder) + "/" + name, image);
    }

private:
    XServer server_;
    ScopedEnv video_, display_, bus_;
    TempDir data_;
    std::unique_ptr<Session> session_;
};

TEST_F(WindowRendererTest, TheMachineWithOnlySoftwareGlGetsTheCanvas) {
    auto [frame, name] = windowFrame(RendererChoice::Auto);
    EXPECT_EQ(name, "software");
}

TEST_F(WindowRendererTest, CanvasAndGlDrawTheMenuAsTheShotDoes) {
    const RgbaImage shot = offscreenFrame();
    keep(shot, "menu-offscreen.png");
    auto [canvas, canvasName] = windowFrame(RendererChoice::Canvas);
    ASSERT_EQ(canvasName, "software");
    keep(canvas, "menu-canvas.png");
    ASSERT_EQ(canvas.width, 1024);
    ASSERT_EQ(canvas.height, 768);
    EXPECT_EQ(differingShare(canvas, shot, 0), 0.0);  // the same drawing code: the very same pixels
#if defined(__SANITIZE_ADDRESS__)
    GTEST_SKIP() << "Mesa's GL driver leaks at exit under the sanitizers; the GL picture is compared in release builds";
#endif
    auto [gl, glName] = windowFrame(RendererChoice::Gl);
    ASSERT_EQ(glName.rfind("opengl", 0), 0u) << glName;
    keep(gl, "menu-gl.png");
    ASSERT_EQ(gl.width, 1024);
    ASSERT_EQ(gl.height, 768);
    // GL filters the swinging buttons' edges where the canvas takes the
    // nearest texel (1.3 % of the pixels here); the picture is the same.
    EXPECT_LT(differingShare(gl, shot, 24), 0.02);
}

class FullScreenRendererTest : public WindowRendererTest {
protected:
    FullScreenRendererTest() : WindowRendererTest(1920, 1080) {}
};

// An opaque picture that stands still is stretched to the window once and
// copied after that; the copy's pixels are the ones SDL's stretch gave.
TEST_F(FullScreenRendererTest, LaterFramesAreTheFirstStretchedFrameByteForByte) {
    auto [first, later] = fullScreenFrames(4);
    keep(first, "menu-full-screen-first.png");
    keep(later, "menu-full-screen-later.png");
    ASSERT_EQ(first.width, 1440);  // 4:3 between bars on the 16:9 screen
    ASSERT_EQ(first.height, 1080);
    ASSERT_EQ(later.width, first.width);
    EXPECT_EQ(differingShare(later, first, 0), 0.0);
}

}  // namespace
