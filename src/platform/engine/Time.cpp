/*
 * Defines the storage behind the static clock; Reset restores the starting values, with the scale
 * at 1 and all times and counts at zero.
 */
#include "platform/engine/Time.h"

namespace engine {

float Time::timeScale = 1.0f;
float Time::deltaTime_ = 0.0f;
float Time::unscaledDeltaTime_ = 0.0f;
double Time::time_ = 0.0;
double Time::realtime_ = 0.0;
long Time::frameCount_ = 0;
long Time::fixedStepCount_ = 0;
bool Time::inFixedStep_ = false;

void Time::Reset() {
  timeScale = 1.0f;
  deltaTime_ = unscaledDeltaTime_ = 0.0f;
  time_ = realtime_ = 0.0;
  frameCount_ = fixedStepCount_ = 0;
  inFixedStep_ = false;
}

}  // namespace engine
