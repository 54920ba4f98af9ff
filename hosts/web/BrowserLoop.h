#pragma once
// The game's loop in a browser page, called by the browser before each
// repaint: fixed 1/60 s steps paced to the clock and one draw, touches from
// SDL's window on the page's canvas, the page's background (hidden, or
// showing its turn picture) with nothing stepped or drawn, a lost WebGL
// context waited out and the window opened again when the browser gives the
// context back, and the end of the game.
#include <cstddef>
#include <memory>
#include <string>

#include "WebGame.h"
#include "eng/FramePacer.h"
#include "eng_sdl/Window.h"

class BrowserLoop {
public:
    explicit BrowserLoop(WebGame& game);
    ~BrowserLoop();
    BrowserLoop(const BrowserLoop&) = delete;
    BrowserLoop& operator=(const BrowserLoop&) = delete;

    // Opens the window on the page's canvas; false with `error` set when
    // there is no WebGL.
    bool open(std::string& error);
    void frame();
    bool finished() const { return finished_; }

    // From the page: hidden or showing the turn picture, or neither.
    void setBackground(bool on);
    // From the page: the double-size pictures are in the program's files now.
    void picturesArrived();

private:
    void handle(const eng::sdl::WindowEvent& e);
    void reopenWindow();
    void finish();

    WebGame& game_;
    std::unique_ptr<eng::sdl::Window> window_;
    eng::FramePacer pacer_;
    std::size_t flushesKept_ = 0;
    bool background_ = false;
    bool drawn_ = false;
    bool contextLost_ = false;
    bool contextRestored_ = false;
    bool finished_ = false;
    bool doubleSizeAsked_ = false;
};
