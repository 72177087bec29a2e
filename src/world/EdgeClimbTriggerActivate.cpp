/*
 * Any collider entering enables the linked trigger; nothing here disables it.
 */
#include "world/EdgeClimbTriggerActivate.h"

#include "platform/physics/Collider.h"

void EdgeClimbTriggerActivate::OnTriggerEnter(engine::Collider&) {
  if (triggerToActivate) triggerToActivate->SetEnabled(true);
}
