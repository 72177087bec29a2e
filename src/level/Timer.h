#pragma once
// Counts the level's play time in scaled seconds, as whole minutes and seconds. It has no limit:
// no level is lost on time.
#include "platform/engine/Component.h"

namespace ui {
class Slider;
}

class Timer : public engine::Component {
 public:
  /// Elapsed play time, seconds of scaled game time.
  float TimeNow = 0.0f;
  /// The timer does not count while true.
  bool stop = true;
  /// Its maximum becomes the level's time figure when the timer starts.
  ui::Slider* timeSlider = nullptr;
  /// Whole minutes of TimeNow.
  float minutes = 0.0f;
  /// Whole seconds within the minute, 0 to 59.
  float seconds = 0.0f;

 protected:
  void Update() override;

 public:
  /// Counts from 0 again; `from` (the level's target time) is not kept: no level is lost on time.
  void StartTimer(float from);
  /// Nothing to do: the play time is only shown on the won dialog.
  void TotalTimeSpendOnGamePlay() {}
};
