/*
 * Sets the time scale to zero on Start; this class never restores it.
 */
#include "level/PauseController.h"

#include "platform/engine/Time.h"

void PauseController::Start() { engine::Time::timeScale = 0.0f; }
