/*
 * Copies the percentage to the bar and its label once, at start; later changes to Value are not
 * followed.
 */
#include "front_end/WeaponPower.h"

#include <string>

#include "platform/ui/Slider.h"
#include "platform/ui/Text.h"

void WeaponPower::Start() {
  if (power) power->SetValue(static_cast<float>(Value));
  if (PowerText) PowerText->SetText(std::to_string(Value) + " %");
}
