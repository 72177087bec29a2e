/*
 * Advances the angle by elapsed time, so frame rate doesn't set the speed.
 */
#include "world/Rotate.h"

#include "platform/engine/Time.h"
#include "world/SpinAboutZ.h"

void Rotate::Update() { SpinAboutZ(transform(), z, engine::Time::deltaTime() * kDegreesPerSecond); }
