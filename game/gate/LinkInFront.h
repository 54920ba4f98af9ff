#pragma once
// The music while a link the grown-ups' gate let out is open in front of the
// game. Only a host that can tell calls focusLost and focusGained (the
// desktop window losing and regaining the keyboard focus): the first focus
// lost soon after a link was let out pauses the music, and the focus coming
// back resumes it if music is on. Elsewhere the music plays on as before.
namespace linkInFront {

// The gate let a link out; its window is expected in front within this long.
inline constexpr double kSecondsToOpen = 30;

void opened();
void focusLost();
void focusGained();
// Forgets a link let out and a pause of its own (a fresh process).
void reset();

}  // namespace linkInFront
