#include "world/RotateBarrel.h"

#include "level_ui/InputControl.h"
#include "platform/engine/Time.h"
#include "world/SpinAboutZ.h"

void RotateBarrel::Update() {
  if (!weapon || !weapon->fireHold) return;
  SpinAboutZ(transform(), z, engine::Time::deltaTime() * kDegreesPerSecond);
}
