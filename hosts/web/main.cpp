// The browser's entry point: opens the window on the page's canvas, launches
// the game and hands the loop to the browser.
#include <emscripten/emscripten.h>

#include <cstdio>
#include <string>

#include "BrowserLoop.h"
#include "WebGame.h"

namespace {

WebGame game;
BrowserLoop loop(game);

void frame() {
    loop.frame();
    if (loop.finished()) emscripten_cancel_main_loop();
}

}  // namespace

// The page calls this when it hides or shows itself, or turns to portrait and back.
extern "C" EMSCRIPTEN_KEEPALIVE void loorush_set_background(int on) { loop.setBackground(on != 0); }

// The page calls this when the tab that kept the save has closed and its save has been read.
extern "C" EMSCRIPTEN_KEEPALIVE void loorush_reload_store() { game.reloadStore(); }

// The page calls this once the double-size pictures it fetched are in the program's files.
extern "C" EMSCRIPTEN_KEEPALIVE void loorush_pictures_arrived() { loop.picturesArrived(); }

int main() {
    std::string error;
    if (!loop.open(error)) {
        std::fprintf(stderr, "loorush: cannot draw on this page: %s\n", error.c_str());
        return 1;
    }
    game.start();
    emscripten_set_main_loop(frame, 0, false);
    return 0;
}
