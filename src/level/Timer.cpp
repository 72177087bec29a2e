/*
 * Adds up frame time while stop is false and derives the minutes and seconds from the total;
 * StartTimer clears stop.
 */
#include "level/Timer.h"

#include <algorithm>
#include <cmath>

#include "platform/engine/Scene.h"
#include "platform/engine/Time.h"
#include "platform/ui/Slider.h"
#include "progress/LevelStats.h"

void Timer::StartTimer(float from) {
  // The level's own figures (GameManager.levelStats), the one LevelStats of the scene.
  if (const LevelStats* stats = scene().FindObjectOfType<LevelStats>(); timeSlider && stats)
    timeSlider->SetMaxValue(stats->time);
  stop = false;
}

void Timer::Update() {
  if (stop) return;
  TimeNow += engine::Time::deltaTime();
  minutes = std::floor(TimeNow / 60.0f);
  // At 125.7 seconds, minutes is 2 and seconds is 5; the cap holds the result to 59.
  seconds = std::min(std::floor(std::fmod(TimeNow, 60.0f)), 59.0f);
}
