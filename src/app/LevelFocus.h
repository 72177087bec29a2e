#pragma once
// Desktop glue between the window and a running level: the mouse is captured for looking only
// while the level is in play, Escape pauses and resumes, and losing focus pauses the level.

namespace app {

/// True while a level runs unpaused with no dialog over it (time at full speed).
bool LevelIsPlaying();
/// True while the level's pause dialog is up (the settings may be open over it).
bool LevelIsPaused();
/// Pauses the level through its own pause operation when it is in play (not during the intro).
void PauseRunningLevel();
/// Escape: pauses a level in play, closes the settings opened from the pause dialog, resumes a
/// level held by its pause dialog; anything else (the intro, the mission text, an outcome
/// dialog) stays.
void TogglePause();

}  // namespace app
