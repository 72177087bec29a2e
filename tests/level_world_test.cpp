// The medikit draw and the spawn-point bounds latch, each on a small scene.
#include <gtest/gtest.h>

#include "platform/engine/Engine.h"
#include "platform/engine/Random.h"
#include "platform/engine/Scene.h"
#include "platform/engine/SceneManager.h"
#include "platform/physics/Collider.h"
#include "world/HealthPickupObjects.h"
#include "world/InBounds.h"

namespace {

// Checks two components on scenes built for the purpose: a random draw that decides which medikits
// are shown, and a flag that records whether a point was inside a collider. Both are configured in
// the load callback and do their work in the first frame, so that frame has to run before any
// result is read. The draw can be repeated on the same object, while the flag keeps its first
// answer.
HealthPickupObjects& Medikits(int placed, int draws) {
  engine::Engine::Reset();
  engine::Scene& s = engine::SceneManager::LoadImmediately("Medikits", [=](engine::Scene& scene) {
    auto* draw = scene.CreateObject("Medikits")->AddComponent<HealthPickupObjects>();
    draw->NoOfMedikits = draws;
    for (int i = 0; i < placed; ++i)
      draw->Medikits.emplace_back(scene.CreateObject("Medikit" + std::to_string(i)));
  });
  engine::Engine::RunFrames(1);
  return *s.FindObjectOfType<HealthPickupObjects>();
}

int Shown(const HealthPickupObjects& draw) {
  int shown = 0;
  for (const auto& medikit : draw.Medikits) shown += medikit->activeSelf() ? 1 : 0;
  return shown;
}

}  // namespace

TEST(HealthPickupObjects, ShowsExactlyTheDrawnSubset) {
  engine::Random::InitState(3);
  // A draw count of zero or below shows no medikit.
  for (int draws : {0, -2}) EXPECT_EQ(Shown(Medikits(6, draws)), 0);
  EXPECT_EQ(Medikits(0, 4).Medikits.size(), 0u);  // nothing laid out: nothing to show or hide
  for (int round = 0; round < 20; ++round) {
    // Ten draws from ten medikits will usually repeat an index, so fewer than ten may be shown.
    HealthPickupObjects& draw = Medikits(10, 10);
    // Repeated draws are dropped, not drawn again.
    EXPECT_EQ(Shown(draw), static_cast<int>(draw.usedValues.size()));
    EXPECT_LE(draw.usedValues.size(), 10u);
    for (std::size_t i = 0; i < draw.Medikits.size(); ++i) {
      // An index stored twice would give a count of 2 and fail here, so this also checks that
      // usedValues has no duplicates.
      const bool drawn = std::count(draw.usedValues.begin(), draw.usedValues.end(), static_cast<int>(i)) == 1;
      EXPECT_EQ(draw.Medikits[i]->activeSelf(), drawn);
    }
    draw.GenerateRandomList();
    EXPECT_EQ(Shown(draw), static_cast<int>(draw.usedValues.size()));
  }
}

TEST(InBounds, LatchesOnceThePointHasBeenInsideAndNeverBefore) {
  engine::Engine::Reset();
  engine::Scene& s = engine::SceneManager::LoadImmediately("Bounds", [](engine::Scene& scene) {
    for (const char* name : {"Inside", "Outside"}) {
      engine::GameObject* point = scene.CreateObject(name);
      auto* box = point->AddComponent<physics::BoxCollider>();
      box->size = glm::vec3(2.0f);
      engine::GameObject* reference = scene.CreateObject(std::string(name) + "Reference");
      // A box of size 2 reaches 1 unit from its centre: 0.9 along x is inside, 1.5 along z is
      // outside.
      reference->transform().SetPosition(name[0] == 'I' ? glm::vec3(0.9f, 0, 0) : glm::vec3(0, 0, 1.5f));
      point->AddComponent<InBounds>()->m_NewTransform = &reference->transform();
    }
  });
  InBounds& inside = *s.Find("Inside")->GetComponent<InBounds>();
  InBounds& outside = *s.Find("Outside")->GetComponent<InBounds>();
  EXPECT_FALSE(inside.inBound);  // nothing is known before the first frame
  engine::Engine::RunFrames(1);
  EXPECT_TRUE(inside.inBound);
  EXPECT_FALSE(outside.inBound);
  // The point was taken once: moving its reference changes nothing, and the latch holds when the
  // collider moves away.
  s.Find("OutsideReference")->transform().SetPosition(glm::vec3(0.0f));
  // Takes the box 50 units away from its reference point, so a test repeated each frame would
  // clear the flag.
  s.Find("Inside")->transform().SetPosition({50, 0, 0});
  engine::Engine::RunFrames(5);
  EXPECT_TRUE(inside.inBound);
  EXPECT_FALSE(outside.inBound);
}
