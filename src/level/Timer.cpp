#include "level/Timer.h"

#include <algorithm>
#include <cmath>

#include "level/GameManager.h"
#include "platform/engine/Time.h"
#include "platform/ui/Slider.h"
#include "progress/LevelStats.h"

void Timer::StartTimer(float from) {
  if (timeSlider && GameManager::instance && GameManager::instance->levelStats)
    timeSlider->SetMaxValue(GameManager::instance->levelStats->time);
  stop = false;
  timeLeft = from;
}

void Timer::Update() {
  if (stop) return;
  TimeNow += engine::Time::deltaTime();
  minutes = std::floor(TimeNow / 60.0f);
  seconds = std::min(std::floor(std::fmod(TimeNow, 60.0f)), 59.0f);
}
