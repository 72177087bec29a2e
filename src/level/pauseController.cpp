/*
 * Stops scaled game time on Start and leaves restarting it to others.
 */
#include "level/pauseController.h"

#include "platform/engine/Time.h"

void pauseController::Start() { engine::Time::timeScale = 0.0f; }
