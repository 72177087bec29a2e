/*
 * Schedules a delayed turn of a camera to a fixed horizontal angle, at start and on each call of
 * Set_Rotation; a null camera is skipped.
 */
#include "front_end/CamMovementForSelection.h"

#include "platform/kit/FpsLook.h"

namespace {
constexpr float kDelaySeconds = 1.0f;
constexpr float kViewingAngleDegrees = -150.0f;
}  // namespace

void CamMovementForSelection::Start() { Set_Rotation(); }

void CamMovementForSelection::Set_Rotation() {
  Invoke(&CamMovementForSelection::SetTransforms, kDelaySeconds);
}

void CamMovementForSelection::SetTransforms() {
  if (cam) cam->SetHorizontalAngle(kViewingAngleDegrees);
}
