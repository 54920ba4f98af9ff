#pragma once
// What the platform calls to bring the game up: once when the library is
// loaded, and each time the drawing surface is created.
namespace startupGlue {

// Records the host's environment; returns the native interface version (1.4).
int libraryLoaded(void* hostEnvironment);

// The first time (the director has no view yet): sets the view's size, creates
// the one GameApplication and runs it, which launches the game. Later, after
// the graphics context was lost, the host restores the renderer it owns
// (its pictures and text are loaded again); no game code runs and the
// running scene stays.
void surfaceCreated(int widthPixels, int heightPixels);

}  // namespace startupGlue
