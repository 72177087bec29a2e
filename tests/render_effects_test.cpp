// Particles and decals simulate headless, frame by frame, as the game sees them.
#include <gtest/gtest.h>

#include "platform/engine/Engine.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Scene.h"
#include "platform/engine/SceneManager.h"
#include "platform/engine/Time.h"
#include "platform/render/Decal.h"
#include "platform/render/ParticleSystem.h"
#include "platform/render/Quality.h"

namespace {

using render::ParticlePreset;
using render::ParticleSystem;

// Gives each test an empty engine at quality level 5 and restores the shared time scale and
// quality level afterwards, so a frozen or reduced setting does not reach the next test.
class RenderEffects : public ::testing::Test {
 protected:
  void SetUp() override {
    engine::Engine::Reset();
    render::Quality::SetLevel(5);
  }
  void TearDown() override {
    engine::Time::timeScale = 1.0f;
    render::Quality::SetLevel(render::Quality::kDefaultLevel);
  }
  // `setUp` configures the system before the first frame runs. The returned pointer belongs to the
  // loaded scene and must not be used after another scene is loaded.
  ParticleSystem* Spawn(const std::function<void(ParticleSystem&)>& setUp) {
    ParticleSystem* made = nullptr;
    engine::SceneManager::LoadImmediately("Effects", [&](engine::Scene& s) {
      made = s.CreateObject("Effect")->AddComponent<ParticleSystem>();
      setUp(*made);
    });
    return made;
  }
};

TEST_F(RenderEffects, EmitsAtItsRateAndParticlesDieAtTheirLifetime) {
  ParticleSystem* p = Spawn([](ParticleSystem& s) {
    s.emissionRate = 50.0f;
    s.lifetime = 1.0f;
    s.lifetimeVariation = 0.0f;
  });
  ASSERT_TRUE(p->isPlaying()) << "plays on awake";
  // At 50 per second, half a second emits 25 particles; the tolerance of 2 absorbs rounding to
  // whole frames.
  engine::Engine::RunFrames(30);  // half a second
  EXPECT_NEAR(p->particleCount(), 25, 2);
  // Two seconds have now passed and 100 particles were emitted, but with a fixed lifetime of one
  // second only the newest 50 are alive.
  engine::Engine::RunFrames(90);  // steady state: one second's worth alive
  EXPECT_NEAR(p->particleCount(), 50, 2);
  p->Stop();
  engine::Engine::RunFrames(30);
  EXPECT_GT(p->particleCount(), 0) << "live particles finish their lives";
  // 70 frames after the stop is about 1.17 s, longer than the lifetime of the last particle
  // emitted.
  engine::Engine::RunFrames(40);
  EXPECT_EQ(p->particleCount(), 0);
  EXPECT_FALSE(p->isAlive());
}

TEST_F(RenderEffects, QualityScalesHowManyParticlesLive) {
  ParticleSystem* p = Spawn([](ParticleSystem& s) {
    s.ApplyPreset(ParticlePreset::Snow);
    s.maxParticles = 400;
  });
  engine::Engine::RunFrames(300);
  EXPECT_EQ(p->particleCount(), 400);
  // Restarted at the lowest level, the same limit of 400 shrinks to a capacity of 100, a quarter.
  // The longer run shows that the count settles there.
  render::Quality::SetLevel(0);
  p->Stop(true);
  p->Play();
  engine::Engine::RunFrames(600);
  EXPECT_EQ(p->capacity(), 100);
  EXPECT_EQ(p->particleCount(), 100);
}

TEST_F(RenderEffects, BurstEffectsWaitForPlayAndStopThemselves) {
  ParticleSystem* p = Spawn([](ParticleSystem& s) { s.ApplyPreset(ParticlePreset::MuzzleFlash); });
  engine::Engine::RunFrames(2);
  EXPECT_EQ(p->particleCount(), 0) << "a muzzle flash waits for a shot";
  p->Play();
  // The burst is emitted inside Play() itself, before a frame runs. Emission is then over, so
  // isPlaying() is already false while the particles still live.
  EXPECT_EQ(p->particleCount(), p->burstCount);
  EXPECT_FALSE(p->isPlaying());
  engine::Engine::RunFrames(10);
  EXPECT_EQ(p->particleCount(), 0);
}

TEST_F(RenderEffects, WorldSpaceParticlesStayBehindLocalOnesFollow) {
  for (bool worldSpace : {true, false}) {
    SCOPED_TRACE(worldSpace ? "world" : "local");
    ParticleSystem* p = Spawn([worldSpace](ParticleSystem& s) {
      // No continuous emission, one particle and no speed: the particle can change place only by
      // following its emitter.
      s.emissionRate = 0.0f;
      s.burstCount = 1;
      s.startSpeed = 0.0f;
      s.worldSpace = worldSpace;
    });
    engine::Engine::RunFrames(1);
    // Moved after the first frame, when the particle has already been born at the origin.
    p->transform().SetPosition({10, 0, 0});
    engine::Engine::RunFrames(1);
    ASSERT_EQ(p->particleCount(), 1);
    // Local particles are stored relative to the emitter and need transforming before both cases
    // can be compared in world space.
    const glm::vec3 where =
        worldSpace ? p->particles()[0].position : p->transform().TransformPoint(p->particles()[0].position);
    EXPECT_NEAR(where.x, worldSpace ? 0.0f : 10.0f, 1e-4f);
  }
}

TEST_F(RenderEffects, PausedTimeFreezesParticles) {
  ParticleSystem* p = Spawn([](ParticleSystem& s) { s.ApplyPreset(ParticlePreset::Smoke); });
  engine::Engine::RunFrames(30);
  const int before = p->particleCount();
  const glm::vec3 first = p->particles()[0].position;
  engine::Time::timeScale = 0.0f;
  engine::Engine::RunFrames(60);
  EXPECT_EQ(p->particleCount(), before);
  // Exact equality is intended: with a time step of zero nothing may move the particle even
  // slightly.
  EXPECT_EQ(p->particles()[0].position, first);
}

TEST_F(RenderEffects, DecalsFaceTheSurfaceFadeAndGo) {
  engine::Scene& scene = engine::SceneManager::LoadImmediately("Decals", [](engine::Scene&) {});
  // The normal has length 2 on purpose. Facing and offset must both use its unit direction, which
  // puts the mark at z = 3 - 0.002 = 2.998.
  render::Decal* d = render::Decal::Place(scene, {1, 2, 3}, {0, 0, -2});
  d->lifetime = 1.0f;
  d->fadeTime = 1.0f;
  // The reference turns false once the object is destroyed, whereas `d` would dangle, so the last
  // check on this mark goes through it.
  engine::Ref<engine::GameObject> mark(&d->gameObject());
  EXPECT_NEAR(glm::dot(d->transform().forward(), glm::vec3(0, 0, -1)), 1.0f, 1e-4f);
  EXPECT_NEAR(d->transform().position().z, 3.0f - 0.002f, 1e-5f) << "a hair off the surface";
  // One second of lifetime, then half of the one-second fade, gives an opacity of 0.5.
  engine::Engine::RunFrames(90);  // 1.5 s: half faded
  EXPECT_NEAR(d->opacity(), 0.5f, 0.05f);
  // 130 frames are about 2.17 s, past the 2 s of lifetime and fade together.
  engine::Engine::RunFrames(40);
  EXPECT_FALSE(mark) << "removed once faded";
  // A degenerate normal still gives a mark, facing up.
  EXPECT_NEAR(render::Decal::Place(scene, {0, 0, 0}, {0, 0, 0})->transform().forward().y, 1.0f, 1e-4f);
}

TEST_F(RenderEffects, PlacingBeyondTheLimitRemovesTheOldestMark) {
  engine::Scene& scene = engine::SceneManager::LoadImmediately("Decals", [](engine::Scene&) {});
  engine::Ref<engine::GameObject> first(&render::Decal::Place(scene, {0, 0, 0}, {0, 1, 0})->gameObject());
  // Counting from 1 includes the mark already placed, so the scene holds exactly the limit and the
  // first one must survive.
  for (int i = 1; i < render::Decal::kMaxDecals; ++i) render::Decal::Place(scene, {0, 0, 0}, {0, 1, 0});
  engine::Engine::RunFrames(1);
  EXPECT_TRUE(first);
  render::Decal::Place(scene, {0, 0, 0}, {0, 1, 0});
  // Runs a frame so that the removal has taken effect before the reference and the count are
  // checked.
  engine::Engine::RunFrames(1);
  EXPECT_FALSE(first);
  EXPECT_EQ(scene.FindObjectsOfType<render::Decal>().size(), static_cast<size_t>(render::Decal::kMaxDecals));
}

}  // namespace
