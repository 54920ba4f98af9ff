#pragma once
// The engine's process-wide state back to that of a new process, for tests
// and for hosts that run one game after another in one process: no scene,
// timer, action, touch or scene listener; a 1024 x 768 view; the clock on game
// time from the real time; no texture, and the pictures' folder and size
// reader the defaults; audio silent, with no backend, folder, listener or
// recorded event; the store empty and tied to no file; the log to standard
// error; text measured by the built-in estimate. Listeners go first, so
// that taking the scene down reaches none of them.
namespace eng {

void resetEngine();

}  // namespace eng
