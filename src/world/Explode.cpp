#include "world/Explode.h"

#include <cmath>

#include "platform/engine/Scene.h"
#include "platform/fx/MeshExploder.h"

namespace {
constexpr float kClearAfterBlast = 0.2f;  // seconds of real time
}

void Explode::OnEnable() {
  if (BlastTargetparent) BlastTargetparent->SetActive(true);
  if (BlastTarget) BlastTarget->SetActive(true);
  StartCoroutine(Blast());
}

engine::Routine Explode::Blast() {
  // A negative or non-finite wait would never run out; it goes off at the next chance instead.
  const float wait = std::isfinite(WaitToExplode) && WaitToExplode > 0.0f ? WaitToExplode : 0.0f;
  co_await engine::WaitForSecondsRealtime(wait);
  if (fx::MeshExploder* exploder = fx::MeshExploder::Find(scene())) exploder->Explode(BlastTarget);
  co_await engine::WaitForSecondsRealtime(kClearAfterBlast);
  if (BlastTargetparent) BlastTargetparent->SetActive(false);
}
