#pragma once
// SIGTERM and SIGINT (a desktop's logout, Ctrl+C in a terminal) end the game as its quit button
// does: the frame loop stops after its frame, then held writes are tried once more, a recording
// is closed and the data directory released. A second signal while that runs ends it at once.
namespace app {

/// Installs the handlers; before the window opens, so the window system leaves them in place. A
/// signal ignored as the game starts (Ctrl+C for a shell's background job) stays ignored.
void CatchQuitSignals();
/// Called each frame: asks the game to quit once a signal came.
void QuitOnSignal();

}  // namespace app
