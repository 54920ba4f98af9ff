#pragma once
// The game's process-wide state back to that of a new process: no host
// receiver, the grown-ups' gate as new, the words in English, and the
// game-state record and the settings read from the store again at their next
// use. With eng::resetEngine for tests and for hosts that run one game after
// another in one process.
void resetGame();
