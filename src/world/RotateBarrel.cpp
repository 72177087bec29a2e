/*
 * Advances the barrel's angle only in frames where fireHold is set; otherwise z stays untouched.
 */
#include "world/RotateBarrel.h"

#include "platform/engine/Time.h"
#include "platform/kit/KitInput.h"
#include "world/SpinAboutZ.h"

void RotateBarrel::Update() {
  if (!weapon || !weapon->fireHold) return;
  SpinAboutZ(transform(), z, engine::Time::deltaTime() * kDegreesPerSecond);
}
