#pragma once
// Desktop glue between the window and a running level: the mouse is captured for looking only
// while the level is in play, Escape pauses and resumes, and losing focus pauses the level.

namespace app {

/// True while a level runs unpaused with no dialog over it (time at full speed).
bool LevelIsPlaying();
/// Pauses the level through its own pause operation when it is in play.
void PauseRunningLevel();
/// Escape: pauses a level in play, resumes one held by its pause dialog; anything else (the
/// mission text, an outcome dialog) stays as it is.
void TogglePause();

}  // namespace app
