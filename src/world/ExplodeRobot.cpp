/*
 * Plays the optional effect at the robot's position, then hands the robot to the scene's mesh
 * exploder. Being disabled, by whatever cause, hides the minimap marker.
 */
#include "world/ExplodeRobot.h"

#include "platform/engine/Debug.h"
#include "platform/engine/Scene.h"
#include "platform/fx/MeshExploder.h"
#include "platform/fx/Minimap.h"
#include "platform/render/ParticleSystem.h"

void ExplodeRobot::Explode() {
  if (isExplosionParticle && explosionParticle) {
    explosionParticle->SetActive(true);
    explosionParticle->transform().SetPosition(transform().position());
    if (auto* effect = explosionParticle->GetComponent<render::ParticleSystem>()) effect->Play();
    // Out from under the robot, so the fire outlives it.
    explosionParticle->transform().SetParent(nullptr);
  }
  if (fx::MeshExploder* exploder = fx::MeshExploder::Find(scene()))
    exploder->Explode(&gameObject());
  else
    engine::Debug::LogWarning("No mesh exploder in the scene; '" + gameObject().name() + "' stays whole");
}

void ExplodeRobot::OnDisable() {
  // The child count is checked because GetChild(0) needs a child. Only that first child is
  // searched, so the marker has to sit there.
  if (!isExplosionParticle || transform().childCount() == 0) return;
  if (auto* marker = transform().GetChild(0)->gameObject().GetComponent<fx::MinimapMarker>())
    marker->SetHidden(true);
}
